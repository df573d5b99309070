// A paused game stands still: one table over every kind of per-frame work the frame loop drives.
#include <gtest/gtest.h>

#include <functional>

#include "engine/app/Harness.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "support/TempDir.h"

namespace {

// Counts its calls and the steps of two routines: one waiting on game time, one on frames.
class Worker final : public eng::Component {
    QUILL_COMPONENT(Worker)
  public:
    // Plain counters that the table below reads; each one follows a different way for a component
    // to be driven.
    int updates = 0, lateUpdates = 0, timedSteps = 0, frameSteps = 0;
    void Start() override {
        StartRoutine(CountTimed());
        StartRoutine(CountFrames());
    }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }

  private:
    // Counts finished waits, since the step comes after the await. Forty frames are about 0.67
    // seconds, room for two steps of 0.25.
    eng::Routine CountTimed() {
        for (;;) {
            co_await eng::WaitSeconds(0.25f);
            ++timedSteps;
        }
    }
    eng::Routine CountFrames() {
        for (;;) {
            // The loop has no end, so this suspension is what hands control back to the frame loop
            // on every pass.
            co_await eng::NextFrame();
            ++frameSteps;
        }
    }
};

// What the pause screen is made of: it keeps its per-frame calls.
class PauseScreen final : public eng::Component {
    QUILL_COMPONENT(PauseScreen)
  public:
    int updates = 0, lateUpdates = 0;
    // This override is the whole difference from Worker, which keeps the default and so must stand
    // still.
    bool UpdatesWhilePaused() const override { return true; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

// Sets no declareSettings, so the harness has to start without one. Each component type appears
// once, which lets the readers below find it by type alone.
eng::GameDefinition Game() {
    eng::GameDefinition d;
    d.addScenes = [](eng::SceneManager& scenes) {
        scenes.Add("Play", [](eng::Scene& scene) {
            scene.CreateObject("Worker").AddComponent<Worker>();
            scene.CreateObject("Pause").AddComponent<PauseScreen>();
            // Nothing lies beneath the body, so its height and speed keep changing for as long as
            // physics runs.
            scene.CreateObject("Body").AddComponent<eng::Rigidbody2D>();
        });
    };
    return d;
}

// One row of the table: the label for failure messages, a reader that turns the value into a
// double, and whether it should keep counting during the pause.
struct Work {
    const char* name;
    std::function<double(eng::Harness&)> read;
    bool goesOnWhilePaused;
};

// Looks the component up on every read and dereferences it unchecked, so the scene must hold a
// Worker.
Worker& WorkerOf(eng::Harness& h) {
    return *h.scene().FindComponent<Worker>();
}
PauseScreen& PauseOf(eng::Harness& h) {
    return *h.scene().FindComponent<PauseScreen>();
}

// Game time must stay the first row, because the end of the test reads before[0] as the time.
const Work kWork[] = {
    {"game time", [](eng::Harness& h) { return h.services().time.time; }, false},
    {"time since the scene loaded",
     [](eng::Harness& h) { return double{h.services().time.TimeSinceLevelLoad()}; }, false},
    {"per-frame calls", [](eng::Harness& h) { return double(WorkerOf(h).updates); }, false},
    {"late per-frame calls", [](eng::Harness& h) { return double(WorkerOf(h).lateUpdates); },
     false},
    {"routine waiting seconds", [](eng::Harness& h) { return double(WorkerOf(h).timedSteps); },
     false},
    {"routine waiting frames", [](eng::Harness& h) { return double(WorkerOf(h).frameSteps); },
     false},
    {"falling body's height",
     [](eng::Harness& h) {
         return double{h.scene().FindComponent<eng::Rigidbody2D>()->transform().position().y};
     },
     false},
    {"falling body's speed",
     [](eng::Harness& h) {
         // Checked apart from the height, since a body could be held in place while gravity still
         // added to its speed.
         return double{h.scene().FindComponent<eng::Rigidbody2D>()->velocity().y};
     },
     false},
    {"pause screen's per-frame calls", [](eng::Harness& h) { return double(PauseOf(h).updates); },
     true},
    {"pause screen's late calls", [](eng::Harness& h) { return double(PauseOf(h).lateUpdates); },
     true},
};

TEST(Pause, NothingButThePauseScreenMovesAndResumingGoesOnFromThere) {
    testing_support::TempDir dir;
    eng::Harness h(Game(), dir.path());
    // Long enough for the 0.25 second routine to have stepped, so that a later standstill means
    // something.
    h.Frames(40);

    std::vector<double> before;
    for (const Work& w : kWork)
        before.push_back(w.read(h));
    h.services().time.gamePaused = true;
    h.Frames(600);
    std::vector<double> paused;
    for (size_t i = 0; i < std::size(kWork); ++i) {
        // Compared without a tolerance: a paused value may not drift at all, and the pause screen
        // must gain exactly one call a frame, 600 in all.
        paused.push_back(kWork[i].read(h));
        if (kWork[i].goesOnWhilePaused)
            EXPECT_EQ(paused[i], before[i] + 600) << kWork[i].name;
        else
            EXPECT_EQ(paused[i], before[i]) << kWork[i].name;
    }

    h.services().time.gamePaused = false;
    h.Frames(40);
    // Compared with the paused reading, so every row has to move again, the pause screen's
    // included.
    for (size_t i = 0; i < std::size(kWork); ++i)
        EXPECT_NE(kWork[i].read(h), paused[i]) << kWork[i].name << " goes on after the pause";
    // Forty frames after the pause did what forty frames before it did.
    EXPECT_EQ(WorkerOf(h).updates, 80);
    // Forty frames before and forty after give twice the first reading. Any of the 600 paused
    // frames leaking into game time would break this; the tolerance covers rounding in the sum.
    EXPECT_NEAR(h.services().time.time, before[0] * 2, 1e-9);
}

// Remembers the frames on which the window lost and regained the focus.
class FocusLog final : public eng::Component {
    QUILL_COMPONENT(FocusLog)
  public:
    std::vector<std::string> seen;
    // Keeps the log running even while the game is paused.
    bool UpdatesWhilePaused() const override { return true; }
    void Update() override {
        const eng::Input& in = services().input;
        // The flag is expected to hold for a single frame; if it stayed set, the log would gain an
        // entry on each later frame.
        if (in.focusLost)
            seen.push_back("lost@" + std::to_string(services().time.frameCount));
        if (in.focusGained)
            seen.push_back("gained@" + std::to_string(services().time.frameCount));
    }
};

TEST(Pause, WindowFocusEventsArriveOnTheirFrameAndABadOneIsRefused) {
    testing_support::TempDir dir;
    eng::GameDefinition d;
    d.addScenes = [](eng::SceneManager& scenes) {
        scenes.Add("Only",
                   [](eng::Scene& scene) { scene.CreateObject("Log").AddComponent<FocusLog>(); });
    };
    eng::Harness h(d, dir.path());
    h.Run("frames 2");
    h.Run("window focus-lost");
    h.Run("frames 3");
    h.Run("window focus-gained");
    // The window command runs a frame of its own: 2 frames and then the loss on the 3rd, 3 more to
    // reach 6, and the gain on the 7th.
    EXPECT_EQ(h.scene().FindComponent<FocusLog>()->seen,
              (std::vector<std::string>{"lost@3", "gained@7"}));
    // A missing event, an unknown one, and one in capitals: unlike key names, a different case
    // does not match here.
    for (const char* bad : {"window", "window close-ish", "window FOCUS"})
        EXPECT_THROW(h.Run(bad), eng::ScriptError) << bad;
}

}  // namespace
