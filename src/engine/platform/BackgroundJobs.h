#pragma once
// Work that must never hold back a frame (synthesising the sounds, say), run in the order it was
// posted, behind the frames. Where there are threads, one worker at the lowest priority runs the
// jobs; in a browser, which has none, the frame loop runs one job between two frames
// (RunBackgroundJobBetweenFrames), and a job whose result is asked for first runs at once in the
// asking call. Either way a job's future rethrows what the job threw.
#include <functional>
#include <future>

namespace eng {

std::shared_future<void> PostBackgroundJob(std::function<void()> work);

// Runs the oldest job not yet run, where jobs have no thread of their own; true when one ran.
// Does nothing where a worker runs them.
bool RunBackgroundJobBetweenFrames();

}  // namespace eng
