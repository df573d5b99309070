// The script's fingers: `touch down|move|up ID X Y`.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/scene/Scene.h"
#include "support/TempDir.h"

namespace {

// Writes down, each frame, what every finger did and where, and whether the pointer was pressed.
class TouchLog final : public eng::Component {
    // Update runs once a frame and appends exactly one line, so the size of frames equals the
    // number of frames run since it was last cleared.
    QUILL_COMPONENT(TouchLog)
  public:
    std::vector<std::string> frames;
    void Update() override {
        const eng::Input& in = services().input;
        std::string line;
        for (const eng::Input::Touch& t : in.touches()) {
            // The flags come in a fixed order, so expected lines can be compared as whole strings.
            // The casts cut off fractions: a finger at y 400.5 is logged as 400.
            line += std::to_string(t.id) + (t.pressed ? " down" : "") + (t.moved ? " move" : "") +
                    (t.released ? " up" : "") + (t.primary ? " primary" : "") + " at " +
                    std::to_string(static_cast<int>(t.position.x)) + "," +
                    std::to_string(static_cast<int>(t.position.y)) + "; ";
        }
        if (in.pointerDown)
            line += "pointer down";
        if (in.pointerUp)
            line += "pointer up";
        // Pushed even when empty, so a frame without fingers still counts as a line.
        frames.push_back(line);
    }
};

eng::GameDefinition Game() {
    eng::GameDefinition d;
    d.addScenes = [](eng::SceneManager& scenes) {
        scenes.Add("Only",
                   [](eng::Scene& scene) { scene.CreateObject("Log").AddComponent<TouchLog>(); });
    };
    return d;
}

TEST(TouchCommand, EachRunsTheFrameThatSeesItAndFingersStayDownBetween) {
    testing_support::TempDir dir;
    eng::Harness h(Game(), dir.path());
    h.Frames(1);
    // A reference to the live component's vector, so later frames show up in it. The frame run
    // above has already logged a line, which the clear removes.
    auto& log = h.scene().FindComponent<TouchLog>()->frames;
    log.clear();
    h.Run("touch down 1 100 200");
    h.Run("touch down 2 300 400.5");
    h.Run("frames 1");
    h.Run("touch move 2 310 410");
    h.Run("touch up 1 120 220");
    h.Run("touch up 2 310 410");
    h.Run("frames 1");
    // Seven commands give seven lines, since each touch command runs one frame, just as "frames 1"
    // does. Finger 2 neither presses nor lifts the pointer, because finger 1 is the primary one.
    // Lifting finger 1 at a new place reports "up" there without "move", and a lifted finger is
    // still listed in that frame but gone in the next.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "1 down primary at 100,200; pointer down",
                       "1 primary at 100,200; 2 down at 300,400; ",
                       "1 primary at 100,200; 2 at 300,400; ",
                       "1 primary at 100,200; 2 move at 310,410; ",
                       "1 up primary at 120,220; 2 at 310,410; pointer up",
                       "2 up at 310,410; ",
                       "",
                   }));
}

// Each bad line as a script of its own: the run stops with the line named and what is wrong.
TEST(TouchCommand, BadLinesAreRefused) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"touch down 1 20 20", "finger 1 is already down"},
        {"touch up 2 10 10", "finger 2 is not down"},
        {"touch move 2 10 10", "finger 2 is not down"},
        {"touch press 3 10 10", "not a touch action"},
        {"touch down x 10 10", "not a finger id"},
        {"touch down 1.5 10 10", "not a finger id"},
        {"touch down 3 ten 10", "not a finite number: ten"},
        {"touch down 3 10", "usage: touch down|move|up ID X Y"},
    };
    testing_support::TempDir dir;
    eng::Harness h(Game(), dir.path());
    // Finger 1 stays down through the loop, which is what makes the first case a duplicate press.
    h.Run("touch down 1 10 10");
    for (const Case& c : cases) {
        std::istringstream script(c.line);
        try {
            h.automation().RunScript(script, "bad");
            // Reached just when RunScript returns without throwing.
            ADD_FAILURE() << c.line << " ran";
        } catch (const eng::ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("bad:1: ") + c.error),
                      std::string::npos)
                << c.line << ": " << e.what();
        }
    }
    // This lift succeeds only if the refused lines left finger 1 down. The second lift must then
    // fail.
    h.Run("touch up 1 10 10");
    EXPECT_THROW(h.Run("touch up 1 10 10"), eng::ScriptError) << "lifted already";
}

}  // namespace
