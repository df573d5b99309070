#include "engine/app/FramePacer.h"

#include <chrono>
#include <thread>

namespace eng {

namespace {
// Closer than this to the next start, a frame counts as on time: vsync's own beat wobbles by about
// this much, and a wait that short would only shift the frame off it.
constexpr double kOnTimeShare = 1.0 / 16.0;
// The last stretch of a wait, yielded rather than slept: sleeps overshoot by about this much.
constexpr double kYieldStretch = 0.001;
}  // namespace

void FramePacer::SetRate(double fps) {
    period_ = 1.0 / fps;
}

double FramePacer::NextStart(double now) {
    if (!started_) {
        started_ = true;
        due_ = now;
        return now;
    }
    due_ += period_;
    if (due_ - now <= period_ * kOnTimeShare)
        due_ = now;
    return due_;
}

WaitClock SystemWaitClock() {
    using Clock = std::chrono::steady_clock;
    return {
        [] { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); },
        [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); },
        [] { std::this_thread::yield(); },
    };
}

void WaitUntil(const WaitClock& clock, double until) {
    const double left = until - clock.now();
    if (left > kYieldStretch)
        clock.sleep(left - kYieldStretch);
    while (clock.now() < until)
        clock.yield();
}

}  // namespace eng
