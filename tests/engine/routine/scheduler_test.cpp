/*
 * Steps coroutines by hand and counts how often each one runs. A test starts a routine on a Runner
 * component, which runs it at once up to its first wait, and then calls Frame, which moves the
 * clock and later ticks the scheduler. The counters and time stamps live in the test and are
 * reached by pointer, so they must outlast the routine. Expected counts are therefore one for the
 * start plus one for each frame in which the routine was still alive.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneFixture.h"

using testing_support::SceneFixture;

namespace {

class Runner : public eng::Component {
    QUILL_COMPONENT(Runner)
};

// Counts one step per frame until stopped.
eng::Routine CountFrames(int* counter) {
    // The count goes up before the wait, so starting the routine already gives 1, and a routine
    // that is never ticked stays at 1.
    for (;;) {
        ++*counter;
        co_await eng::NextFrame();
    }
}

eng::Routine StepsAfterSeconds(std::vector<double>* stamps, eng::Services* s, float seconds) {
    for (int i = 0; i < 3; ++i) {
        // Each pass makes a new wait that begins when the last one ended, so with 0.5 the stamps
        // fall near 0.5, 1.0 and 1.5.
        co_await eng::WaitSeconds(seconds);
        stamps->push_back(s->time.time);
    }
}

struct Fixture : SceneFixture {
    Runner& runner;
    // The base is built before runner, so scene already exists when the initialiser adds the
    // component. Build comes last, once there is an object for it to bring to life.
    Fixture() : runner(scene->CreateObject("runner").AddComponent<Runner>()) { scene->Build(); }
};

}  // namespace

TEST(Routines, RunAtOnceToTheFirstWaitThenOncePerFrame) {
    Fixture f;
    int count = 0;
    f.runner.StartRoutine(CountFrames(&count));
    EXPECT_EQ(count, 1);
    f.Frame();
    f.Frame();
    EXPECT_EQ(count, 3);
}

TEST(Routines, InactiveObjectEndsTheRoutineForGoodEvenIfReactivated) {
    Fixture f;
    int count = 0;
    f.runner.StartRoutine(CountFrames(&count));
    // Deactivation must end the routine, not pause it: a paused one would count again in the two
    // frames after reactivation.
    f.runner.gameObject().SetActive(false);
    f.Frame();
    f.runner.gameObject().SetActive(true);
    f.Frame();
    f.Frame();
    EXPECT_EQ(count, 1);
    // An empty scheduler shows that the routine was dropped and is not merely being skipped.
    EXPECT_EQ(f.scene->routines().Count(), 0u);
}

TEST(Routines, DestroyedObjectEndsTheRoutine) {
    Fixture f;
    int count = 0;
    f.runner.StartRoutine(CountFrames(&count));
    // Destroy is deferred and Frame flushes destroys after ticking routines, so the object still
    // exists during the next tick. The count stays at 1 only if the routine is already cut off by
    // then.
    f.scene->Destroy(f.runner.gameObject());
    f.Frame();
    f.Frame();
    EXPECT_EQ(count, 1);
}

TEST(Routines, RoutinesOfOneNameStopTogetherAndOthersGoOn) {
    Fixture f;
    int a = 0, b = 0, other = 0;
    f.runner.StartRoutine(CountFrames(&a), "Close");
    f.runner.StartRoutine(CountFrames(&b), "Close");
    f.runner.StartRoutine(CountFrames(&other), "Keep");
    f.Frame();
    // By now each counter is at 2, from the start and one frame. The stop freezes both routines
    // named "Close", while "Keep" goes on for two more frames to 4.
    f.runner.StopRoutines("Close");
    f.Frame();
    f.Frame();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(other, 4);
}

TEST(Routines, ARoutineMayStopItself) {
    Fixture f;
    int steps = 0;
    // The lambda captures nothing: its arguments are copied into the coroutine's own frame, while
    // captures would stay in the lambda object and have to outlive every resume.
    auto selfStopping = [](eng::Component* owner, int* n) -> eng::Routine {
        for (;;) {
            ++*n;
            // The stop arrives while this routine is running, so the call returns here and the
            // body carries on to the wait, from which it is not resumed. Steps are 1 at the start
            // and 2 in the first frame, then no more.
            if (*n == 2)
                owner->StopRoutines("Self");
            co_await eng::NextFrame();
        }
    };
    auto routine = selfStopping(&f.runner, &steps);
    f.runner.StartRoutine(std::move(routine), "Self");
    for (int i = 0; i < 5; ++i)
        f.Frame();
    EXPECT_EQ(steps, 2);
}

TEST(Routines, SecondWaitsFollowGameTime) {
    Fixture f;
    std::vector<double> stamps;
    f.runner.StartRoutine(StepsAfterSeconds(&stamps, &f.services, 0.5f));
    // Slow frames: 0.1 s of game time each.
    for (int i = 0; i < 16; ++i)
        f.Frame(0.1f);
    // This must stop the test on failure, since the lines below index three elements.
    ASSERT_EQ(stamps.size(), 3u);
    EXPECT_NEAR(stamps[0], 0.5, 1e-6);
    EXPECT_NEAR(stamps[1], 1.0, 1e-6);
    EXPECT_NEAR(stamps[2], 1.5, 1e-6);
}

TEST(Routines, StartedDuringATickWaitForTheNextFrame) {
    Fixture f;
    int inner = 0;
    auto outer = [](Runner* r, int* n) -> eng::Routine {
        co_await eng::NextFrame();
        // This adds a routine while the scheduler is in the middle of a tick. If the same tick
        // also stepped the newcomer, inner would be 2 after this frame instead of 1.
        r->StartRoutine(CountFrames(n));
    };
    auto routine = outer(&f.runner, &inner);
    f.runner.StartRoutine(std::move(routine));
    f.Frame();  // outer resumes and starts inner, which runs once at once
    EXPECT_EQ(inner, 1);
    f.Frame();
    EXPECT_EQ(inner, 2);
}

TEST(Routines, AwaitingAnOperationResumesOnceItIsDone) {
    // An operation whose end the test decides, so a frame can pass before it is done and another
    // after.
    struct Flag : eng::AsyncOperation {
        bool done = false;
        bool IsDone() const override { return done; }
    };
    Fixture f;
    auto op = std::make_shared<Flag>();
    bool resumed = false;
    // The pointer is taken by value so that the coroutine frame shares ownership of the operation
    // for as long as it waits.
    auto waiter = [](std::shared_ptr<Flag> o, bool* r) -> eng::Routine {
        co_await eng::Await(o);
        *r = true;
    };
    auto routine = waiter(op, &resumed);
    f.runner.StartRoutine(std::move(routine));
    f.Frame();
    EXPECT_FALSE(resumed);
    op->done = true;
    // Setting the flag resumes nothing by itself; the next tick sees it, and the finished routine
    // then leaves the scheduler.
    f.Frame();
    EXPECT_TRUE(resumed);
    EXPECT_EQ(f.scene->routines().Count(), 0u);
}

// Names are kept by the scheduler, not borrowed from the caller: hundreds of them, some long, each
// made in a buffer that is gone by the time the routine is stopped, still stop only their own.
TEST(Routines, ManyNamesFromTemporaryTextStopOnlyTheirOwn) {
    Fixture f;
    constexpr int kNames = 400;
    // Sized in full before any routine starts, because the routines hold pointers to the elements
    // and growing the vector would move them.
    std::vector<int> counts(kNames, 0);
    // The number alone makes each name unique; the tail of 0 to 49 letters only varies the length.
    auto nameOf = [](int i) { return "routine " + std::to_string(i) + std::string(i % 50, 'x'); };
    for (int i = 0; i < kNames; ++i)
        f.runner.StartRoutine(CountFrames(&counts[static_cast<size_t>(i)]), nameOf(i));
    // The first, the last and two neighbours in the middle are stopped before any frame, so they
    // keep the 1 from their start while the rest reach 2.
    for (int i : {0, 255, 256, kNames - 1})
        f.runner.StopRoutines(nameOf(i));
    f.Frame();
    for (int i = 0; i < kNames; ++i) {
        const bool stopped = i == 0 || i == 255 || i == 256 || i == kNames - 1;
        EXPECT_EQ(counts[static_cast<size_t>(i)], stopped ? 1 : 2) << nameOf(i);
    }
}
