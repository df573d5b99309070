// The first runs' hints: the jump key until the launch, then the hook key until the hook holds,
// over the player; a save with a best score, or the runs after one that reached 10 m, show none.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/FirstRunHints.h"
#include "game/hook/GrapplingHook.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::Boot;
using game_testing::GameHarness;

game::FirstRunHints& Hints(GameHarness& g) {
    return g.FindWired<game::FirstRunHints>();
}
// The caption on screen, or "" when no hint shows.
std::string Shown(GameHarness& g) {
    const game::FirstRunHints& h = Hints(g);
    return h.hintCanvas->alpha() > 0 ? h.hintText->text : "";
}

// The arrow's tip is over the player's head and the plate is on the screen.
void ExpectOverThePlayer(GameHarness& g) {
    const game::FirstRunHints& h = Hints(g);
    const eng::Vec3 player =
        eng::Camera::Main(g.scene())->WorldToScreenPoint(g.player().transform().position());
    const eng::Rect tip = h.pointer->screenRect(), plate = h.bubble->screenRect();
    EXPECT_NEAR(tip.x + tip.w / 2, player.x, 1);
    EXPECT_GT(tip.y, player.y);
    EXPECT_GE(plate.y, tip.y);
    const eng::Screen& s = g.services().screen;
    EXPECT_TRUE(plate.x >= 0 && plate.x + plate.w <= s.width && plate.y + plate.h <= s.height);
}

TEST(FirstRunHints, TheJumpKeyUntilTheLaunchThenTheHookKeyUntilTheHookHolds) {
    struct Case {
        const char* settings;
        const char* jumpKey;  // as the automation types it
        const char* jumpHint;
        const char* hookKey;
        const char* hookHint;
    };
    const Case cases[] = {
        {"{}", "Space", "Press Space to jump", "J", "Press J to throw the hook"},
        {R"({"keyJump": "up", "keyHook": "left shift"})", "Up", "Press Up to jump",
         "\"Left Shift\"", "Press Left Shift to throw the hook"},
    };
    for (const Case& c : cases) {
        auto dir = std::make_shared<testing_support::TempDir>();
        std::ofstream(*dir / "settings.json") << c.settings;
        GameHarness g(game_testing::Setup{}.Dir(dir), Boot::Menu);
        g.Frames(2);
        EXPECT_EQ(Shown(g), "") << "not over the menu";
        g.Named();
        g.gm().Play();
        g.Frames(40);
        EXPECT_EQ(Shown(g), c.jumpHint);
        ExpectOverThePlayer(g);
        g.h().Run(std::string("key ") + c.jumpKey);
        g.Frames(12);
        EXPECT_EQ(Shown(g), c.hookHint);
        ExpectOverThePlayer(g);
        for (int i = 0; i < 60 && !g.Find<game::GrapplingHook>().ReturnHolding(); ++i)
            g.h().Run(std::string("key ") + c.hookKey);
        ASSERT_TRUE(g.Find<game::GrapplingHook>().ReturnHolding());
        g.Frames(1);
        EXPECT_EQ(Shown(g), "");
        g.h().Run(std::string("key ") + c.jumpKey);  // let go of the rope
        g.Frames(30);
        EXPECT_EQ(Shown(g), "") << "each hint goes for good once used";
    }
}

// The lessons begin on a save without a best score and go on, run after run, until a run reaches
// 10 m; a save that already has a best score never begins them.
TEST(FirstRunHints, FromASaveWithoutABestScoreUntilARunReachesTenMetres) {
    auto dir = std::make_shared<testing_support::TempDir>();
    GameHarness g(game_testing::Setup{}.Dir(dir), Boot::Run);
    ASSERT_EQ(Shown(g), "Press Space to jump");
    g.h().Run("key Space");
    g.Frames(5);
    g.player().SetPlayerPos({5.5f, 2, 0});
    g.FallUntilGameOver();
    g.FramesUntilGameOverTakesInput();
    ASSERT_EQ(g.gm().highScore, 5);
    g.gm().RestartLevel();
    g.Frames(2);
    EXPECT_EQ(g.player().data.ReturnScore(), 5);
    EXPECT_EQ(Shown(g), "Press Space to jump") << "the next run still teaches";

    g.h().Run("key Space");
    g.Frames(5);
    g.player().SetPlayerPos({9.5f, 2, 0});
    g.Frames(1);
    EXPECT_NE(Shown(g), "") << "short of 10 m";
    g.player().SetPlayerPos({10.2f, 2, 0});
    g.Frames(1);
    EXPECT_EQ(Shown(g), "");
    g.gm().RestartLevel();
    g.Frames(2);
    EXPECT_FALSE(Hints(g).lessons);
    EXPECT_EQ(Shown(g), "");

    GameHarness scored;
    game::Data data;
    data.SetScore(4);
    scored.privateStore().Save(data);
    scored.StartRun();
    EXPECT_FALSE(Hints(scored).lessons);
    EXPECT_EQ(Shown(scored), "");
}

// A run that ends the lessons leaves that in the prefs file when the app goes to the background
// or quits in the middle of it, not only when the run ends.
TEST(FirstRunHints, TheEndOfTheLessonsIsKeptWhenTheAppGoesMidRun) {
    for (bool quit : {false, true}) {
        auto dir = std::make_shared<testing_support::TempDir>();
        GameHarness g(game_testing::Setup{}.Dir(dir), Boot::Run);
        g.h().Run("key Space");
        g.Frames(5);
        g.player().SetPlayerPos({10.2f, 2, 0});
        g.Frames(1);
        ASSERT_FALSE(Hints(g).lessons) << quit;
        eng::SceneManager& scenes = g.h().engine().scenes();
        if (quit)
            scenes.CloseApplication();
        else
            scenes.SetInBackground(true);
        EXPECT_EQ(eng::Prefs(dir->path() / "prefs.json").GetInt(game::FirstRunHints::kLessonsKey),
                  game::FirstRunHints::kLessonsDone)
            << quit;
    }
}

}  // namespace
