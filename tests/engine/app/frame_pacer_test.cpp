// The window loop's pacing on a clock of the test's own: no real time passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/FramePacer.h"

namespace eng {
namespace {

// A loop of frames on a simulated clock: each frame works for its time (a display that paces
// presents shows up as frames of a full refresh), then the loop waits for the pacer's start.
struct Loop {
    double now = 100.0;     // any origin
    double oversleep = 0;   // how late each sleep wakes
    int interruptions = 0;  // sleeps still to come that wake halfway to their deadline
    std::vector<double> starts;
    std::vector<double> waits;
    std::vector<double> deadlines;  // that the sleeps were given

    WaitClock Clock() {
        return {[this] { return now; },
                [this](double until) {
                    deadlines.push_back(until);
                    if (interruptions > 0) {
                        --interruptions;
                        now += (until - now) * 0.5;
                    } else {
                        now = std::max(now, until) + oversleep;
                    }
                }};
    }
    void Run(FramePacer& pacer, const std::vector<double>& work, int frames) {
        const WaitClock clock = Clock();
        for (int i = 0; i < frames; ++i) {
            starts.push_back(now);
            now += work[static_cast<size_t>(i) % work.size()];
            const double end = now;
            WaitUntil(clock, pacer.NextStart(end));
            waits.push_back(now - end);
        }
    }
};

TEST(FramePacer, FramesFollowTheCapWithoutDrift) {
    struct Case {
        const char* name;
        double fps;
        std::vector<double> work;  // seconds per frame, repeated
        double oversleep;          // how late each coarse sleep wakes
        double meanPeriod;         // expected over the run
    };
    const std::vector<Case> cases = {
        {"fast frames at 60", 60, {0.003}, 0, 1.0 / 60},
        {"fast frames at 30", 30, {0.003}, 0, 1.0 / 30},
        {"uneven fast frames", 60, {0.001, 0.009, 0.004}, 0, 1.0 / 60},
        {"sleeps that wake late", 60, {0.003}, 0.0008, 1.0 / 60},
        {"a display at 60 pacing the frames itself", 60, {1.0 / 60}, 0, 1.0 / 60},
        {"a display a little faster than the cap", 60, {1.0 / 60.05}, 0, 1.0 / 60.05},
        {"frames slower than the cap", 60, {0.025}, 0, 0.025},
    };
    for (const Case& c : cases) {
        FramePacer pacer(c.fps);
        Loop loop;
        loop.oversleep = c.oversleep;
        const int frames = 6000;
        loop.Run(pacer, c.work, frames);
        // From the second frame on (the first anchors the schedule), starts keep their period.
        const double span = loop.starts.back() - loop.starts[1];
        EXPECT_NEAR(span / (frames - 2), c.meanPeriod, 1e-6) << c.name;
        for (size_t i = 2; i < loop.starts.size(); ++i) {
            const double period = loop.starts[i] - loop.starts[i - 1];
            ASSERT_GE(period, std::min(c.meanPeriod, 1.0 / c.fps) * (1 - 1.0 / 16) - 1e-9)
                << c.name << " frame " << i;
        }
    }
}

TEST(FramePacer, TheWaitIsThePeriodLessTheFrameAndASlowFrameDoesNotWait) {
    FramePacer pacer(50);  // 20 ms
    Loop loop;
    // A first frame starts the schedule; then fast, slow and fast again.
    loop.Run(pacer, {0.004, 0.006, 0.030, 0.002, 0.019}, 5);
    ASSERT_EQ(loop.waits.size(), 5u);
    EXPECT_EQ(loop.waits[0], 0);
    EXPECT_NEAR(loop.waits[1], 0.014, 1e-4);
    EXPECT_EQ(loop.waits[2], 0) << "a slow frame starts the next at once";
    EXPECT_NEAR(loop.waits[3], 0.018, 1e-4) << "the schedule restarts from the slow frame";
    EXPECT_EQ(loop.waits[4], 0) << "a wait within the display's wobble is skipped";
}

TEST(FramePacer, AWaitIsOneSleepToTheDeadlineItselfAndAnotherAfterAnEarlyWake) {
    Loop loop;
    const WaitClock clock = loop.Clock();
    for (double ahead : {0.0, -0.5, 0.0004, 0.010, 0.2}) {
        loop.deadlines.clear();
        const double from = loop.now, until = from + ahead;
        WaitUntil(clock, until);
        EXPECT_EQ(loop.now, std::max(from, until)) << ahead;
        if (ahead > 0)
            EXPECT_EQ(loop.deadlines, std::vector<double>{until}) << ahead;
        else
            EXPECT_TRUE(loop.deadlines.empty()) << "due already: " << ahead;
    }
    loop.deadlines.clear();
    loop.interruptions = 2;
    const double until = loop.now + 0.010;
    WaitUntil(clock, until);
    EXPECT_EQ(loop.now, until);
    EXPECT_EQ(loop.deadlines, (std::vector<double>{until, until, until}))
        << "an interrupted sleep sleeps on to the same deadline";
}

}  // namespace
}  // namespace eng
