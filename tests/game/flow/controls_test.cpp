/*
 * Sends the run's controls as typed automation commands ("key", "press", "click") and reads the
 * outcome from the player, the hook, the ammo count and the recorded sound plays. Each case builds
 * its own GameHarness, so nothing carries over from one input to the next. A command is followed
 * by Frames() before its effect is checked. The same inputs are tried over the menu, in a run and,
 * for R and Escape, on the game-over screen, because which of them act depends on the screen that
 * shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/hook/GrapplingHook.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::GameHarness;

game::GrapplingHook& Hook(GameHarness& g) {
    return g.Find<game::GrapplingHook>();
}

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
        // The throw waits for fifteen more frames, so the hook is tried by a player already in
        // flight and not on the launch frame.
        g.Frames(15);
        g.h().Run(c.hook);
        g.Frames(1);
        EXPECT_TRUE(Hook(g).ReturnHolding()) << c.hook;
        EXPECT_EQ(g.EffectPlays("arrow"), 1) << c.hook;
    }
}

// The key clicks the bow's button, so it shoots exactly when a touch on the button would.
TEST(Controls, TheAttackKeyShootsThroughTheBowButtonOnlyWhileTheButtonIsShown) {
    struct Case {
        const char* input;
        bool buttonShown;
        int ammoAfter;
    };
    // Ammo starts at 10, so one shot leaves 9; with the button hidden the key must leave it at 10
    // and play no shot sound.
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
        // The frame limit only ends the loop if the player never dies; the alpha check below then
        // fails instead of the test hanging.
        while (g.gm().gameOverCanvas->alpha() == 0 && g.services().time.frameCount < 900)
            g.Frames(1);
        // Ignored while the screen fades in.
        g.h().Run(std::string("key ") + c.key);
        g.Frames(1);
        EXPECT_GT(g.gm().gameOverCanvas->alpha(), 0) << c.key;
        // The fade takes under 70 frames, so the second press of the same key finds the screen
        // taking input.
        g.Frames(70);
        g.h().Run(std::string("key ") + c.key);
        g.Frames(2);
        EXPECT_EQ(g.gm().gameOverCanvas->alpha(), 0) << c.key;
        EXPECT_EQ(g.menu().alpha(), c.menuShown ? 1 : 0) << c.key;
        EXPECT_EQ(g.gm().ReturnIsFirst(), !c.menuShown) << c.key;
    }
}

}  // namespace
