/*
 * Sends scripted key, press, click and touch commands to a running game and checks which of them
 * reach the run. The effects are read from the player's grounded state and ammo, the hook's hold,
 * the fade of the screens and the number of sound effects played. A harness starts in the menu, so
 * tests about the run call StartRun first, and table cases build a new harness per row to keep
 * sounds and ammo from carrying over. Results are mostly read after a frame or more has been
 * stepped.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RectTransform.h"
#include "game/hook/GrapplingHook.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::GameHarness;

game::GrapplingHook& Hook(GameHarness& g) {
    return g.Find<game::GrapplingHook>();
}

// StartRun is left out on purpose, so the menu is still up when the inputs arrive. Ammo starts at
// 10, so a shot that got through would show as 9.
TEST(Controls, WhileTheMenuShowsNeitherKeysNorTouchesReachTheRun) {
    GameHarness g;
    g.Frames(1);
    g.Named();
    g.h().Run("key Space");
    g.h().Run("key J");
    g.h().Run("key K");
    g.h().Run("press Canvas/Controls/Jump");
    g.h().Run("press Canvas/Controls/Hook");
    g.Frames(5);
    EXPECT_TRUE(g.player().ReturnGrounded());
    EXPECT_EQ(g.player().ammo, 10);
    EXPECT_FALSE(g.player().IsFirst());
    EXPECT_FALSE(Hook(g).ReturnHolding());
    EXPECT_EQ(g.EffectPlays("jump"), 0);
}

TEST(Controls, TheJumpAndHookControlsLaunchAndThrowOnceTheMenuHasGone) {
    struct Case {
        const char* jump;
        const char* hook;
    };
    for (const Case& c : {Case{"key Space", "key J"},
                          Case{"press Canvas/Controls/Jump", "press Canvas/Controls/Hook"}}) {
        GameHarness g;
        g.StartRun();
        g.h().Run(c.jump);
        g.Frames(1);
        EXPECT_FALSE(g.player().ReturnGrounded()) << c.jump;
        EXPECT_EQ(g.EffectPlays("jump"), 1) << c.jump;
        // The player is well off the ground by the time the hook is thrown.
        g.Frames(15);
        g.h().Run(c.hook);
        g.Frames(1);
        EXPECT_TRUE(Hook(g).ReturnHolding()) << c.hook;
        EXPECT_EQ(g.EffectPlays("arrow"), 1) << c.hook;
    }
}

// On a phone one finger stays on the hook button while another taps jump: the jump lets go of the
// rope and jumps, and only a tap on the jump button does.
TEST(Controls, WhileOneFingerHoldsTheHookAnotherFingersTapOnJumpJumps) {
    struct Case {
        const char* secondFinger;
        const char* tappedAt;  // a control's path, or empty for a spot of sky
        bool jumps;
    };
    for (const Case& c : {Case{"on the jump button", "Canvas/Controls/Jump", true},
                          Case{"beside the buttons", "", false}}) {
        SCOPED_TRACE(c.secondFinger);
        GameHarness g;
        g.StartRun();
        // Gives the centre of a control as the "x y" text a touch command takes: a rect at x 100
        // with width 40 gives 120. An empty path gives the fixed spot of sky.
        auto at = [&](const std::string& path) {
            if (path.empty())
                return std::string("960 700");
            const eng::Rect r = g.Find<eng::RectTransform>(path).screenRect();
            return std::to_string(r.x + r.w / 2) + " " + std::to_string(r.y + r.h / 2);
        };
        const std::string jump = at("Canvas/Controls/Jump"), hook = at("Canvas/Controls/Hook");
        g.h().Run("touch down 1 " + jump);
        g.h().Run("touch up 1 " + jump);
        EXPECT_EQ(g.EffectPlays("jump"), 1) << "launched";
        g.Frames(15);
        // Finger 1 gets no "touch up" after this, so it still holds the hook button while finger 2
        // taps.
        g.h().Run("touch down 1 " + hook);
        ASSERT_TRUE(Hook(g).ReturnHolding());

        const std::string tap = at(c.tappedAt);
        g.h().Run("touch down 2 " + tap);
        g.h().Run("touch up 2 " + tap);
        EXPECT_EQ(Hook(g).ReturnHolding(), !c.jumps);
        // The launch already counted one jump sound, so a second jump makes 2 and a tap on the sky
        // leaves 1.
        EXPECT_EQ(g.EffectPlays("jump"), c.jumps ? 2 : 1);
    }
}

// The key clicks the bow's button, so it shoots exactly when a touch on the button would.
TEST(Controls, TheAttackKeyShootsThroughTheBowButtonOnlyWhileTheButtonIsShown) {
    struct Case {
        const char* input;
        bool buttonShown;
        int ammoAfter;
    };
    for (const Case& c : {Case{"key K", true, 9}, Case{"click Canvas/Controls/BowAttack", true, 9},
                          Case{"key K", false, 10}}) {
        SCOPED_TRACE(std::string(c.input) + (c.buttonShown ? ", shown" : ", hidden"));
        GameHarness g;
        g.StartRun();
        g.gm().SetAttackButtonActiveness(c.buttonShown);
        g.h().Run(c.input);
        g.Frames(1);
        EXPECT_EQ(g.player().ammo, c.ammoAfter);
        EXPECT_EQ(g.EffectPlays("bowShot"), c.buttonShown ? 1 : 0);
    }
}

TEST(Controls, OnTheGameOverScreenRRestartsAndEscapeReturnsToTheMenu) {
    struct Case {
        const char* key;
        bool menuShown;
    };
    for (const Case& c : {Case{"R", false}, Case{"Escape", true}}) {
        GameHarness g;
        g.StartRun();
        g.h().Run("key Space");
        // The cap of 900 frames ends the wait if the screen never appears, instead of hanging the
        // test.
        while (g.gm().gameOverCanvas->alpha() == 0 && g.services().time.frameCount < 900)
            g.Frames(1);
        // Ignored while the screen fades in.
        g.h().Run(std::string("key ") + c.key);
        g.Frames(1);
        // A restart or a return to the menu would have brought the alpha to 0, so a value above 0
        // shows the early key did nothing.
        EXPECT_GT(g.gm().gameOverCanvas->alpha(), 0) << c.key;
        g.Frames(70);
        g.h().Run(std::string("key ") + c.key);
        g.Frames(2);
        EXPECT_EQ(g.gm().gameOverCanvas->alpha(), 0) << c.key;
        EXPECT_EQ(g.menu().alpha(), c.menuShown ? 1 : 0) << c.key;
        // Tells the two reloads apart: R goes straight into a run, Escape stops at the menu.
        EXPECT_EQ(g.gm().ReturnIsFirst(), !c.menuShown) << c.key;
    }
}

}  // namespace
