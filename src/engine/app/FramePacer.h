#pragma once
// Keeps a window's frames to a rate when the display does not (vsync off, or without effect, as on
// a virtual display or with a software renderer), so that the loop neither spins a core nor runs
// the per-frame rules faster than the display shows them.
//
// Frames start on a fixed schedule, one period apart, so waits do not add up to drift. A frame that
// ends late, or so near its successor's start that waiting would gain nothing (a display that
// paces the frames itself, vsync), starts the next one at once and the schedule restarts from
// there: no burst of short frames to catch up, and no fight with the display's own beat.
#include <functional>

namespace eng {

class FramePacer final {
  public:
    explicit FramePacer(double fps) { SetRate(fps); }
    void SetRate(double fps);
    double period() const { return period_; }

    // Called as a frame ends, at `now` (seconds on a steady clock): when the next frame starts,
    // `now` itself when it is due already. The first call starts the schedule.
    double NextStart(double now);

  private:
    double period_ = 0;
    double due_ = 0;  // the start of the frame that is ending, on the schedule
    bool started_ = false;
};

// A clock and the way of waiting on it; tests pass their own.
struct WaitClock {
    std::function<double()> now;  // seconds, steady
    // Sleeps until the clock reads `until`; may wake a little late, or early when interrupted.
    std::function<void(double until)> sleepUntil;
};
// The monotonic clock, slept on to an absolute deadline: the kernel wakes the thread at the
// deadline itself (within its timer slack), with nothing left to yield or spin for.
WaitClock SystemWaitClock();

// Waits until `until`, sleeping again after an early wake.
void WaitUntil(const WaitClock& clock, double until);

}  // namespace eng
