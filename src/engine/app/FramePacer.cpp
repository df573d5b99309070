#include "engine/app/FramePacer.h"

#include <time.h>

#include <cmath>

namespace eng {

namespace {
// Closer than this to the next start, a frame counts as on time: vsync's own beat wobbles by about
// this much, and a wait that short would only shift the frame off it.
constexpr double kOnTimeShare = 1.0 / 16.0;

timespec ToTimespec(double seconds) {
    double whole = 0;
    const double fraction = std::modf(seconds, &whole);
    timespec t{};
    t.tv_sec = static_cast<time_t>(whole);
    t.tv_nsec = static_cast<long>(std::ceil(fraction * 1e9));  // never before the deadline
    if (t.tv_nsec >= 1000000000L) {
        ++t.tv_sec;
        t.tv_nsec -= 1000000000L;
    }
    return t;
}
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
    return {
        [] {
            timespec t{};
            clock_gettime(CLOCK_MONOTONIC, &t);
            return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
        },
        [](double until) {
            // An interrupted sleep returns early; WaitUntil sleeps again.
            const timespec deadline = ToTimespec(until);
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr);
        },
    };
}

void WaitUntil(const WaitClock& clock, double until) {
    while (clock.now() < until)
        clock.sleepUntil(until);
}

}  // namespace eng
