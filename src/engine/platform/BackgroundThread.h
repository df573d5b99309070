#pragma once
// Work that should never hold back a frame: a thread that calls this yields the processor to the
// frame loop whenever both want it (on a single core it then runs in the frames' idle time).

namespace eng {

// Lowers the calling thread's scheduling priority to the lowest; does nothing where the platform
// cannot.
void LowerThisThreadPriority();

}  // namespace eng
