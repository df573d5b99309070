/*
 * Checks the menu's looping rising effects through a whole game harness: their motion frame by
 * frame, and when a run switches them off or a menu brings them back. A running effect adds its
 * speed to its height once a frame, so heights are predicted as start plus steps times speed. The
 * harness must run a frame before an effect's start point and speed can be read.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/camera/ParticleEffectController.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::GameHarness;

game::ParticleEffectController& Ember(GameHarness& g, int i = 0) {
    return g.Find<game::ParticleEffectController>("Canvas/Menu/Ambience/Ember" + std::to_string(i));
}

// Positions are the parent's units, summed in 32-bit floats step by step.
constexpr float kTolerance = 0.01f;

float Y(game::ParticleEffectController& e) {
    return e.transform().localPosition().y;
}

TEST(ParticleEffectController, RisesBySpeedEachFrameAndRestartsFromItsStartEvery61Frames) {
    GameHarness g;
    g.Frames(1);  // the first frame: start point and speed, then the first step
    game::ParticleEffectController& e = Ember(g);
    const eng::Vec3 start = e.startPos;
    float speed = e.speed;
    EXPECT_GE(speed, 0.3f);
    EXPECT_LE(speed, 0.8f);
    EXPECT_NEAR(Y(e), start.y + speed, kTolerance);

    // Step 1 is already done on entry, by the first frame or by the last line of this loop, so
    // counting resumes at 2.
    for (int rise = 0; rise < 3; ++rise) {
        for (int step = 2; step <= 60; ++step) {
            g.Frames(1);
            ASSERT_NEAR(Y(e), start.y + step * speed, kTolerance)
                << "rise " << rise << " step " << step;
        }
        g.Frames(1);  // the 61st step puts it back, with a new speed
        EXPECT_EQ(e.transform().localPosition(), start) << "rise " << rise;
        EXPECT_FLOAT_EQ(e.timer, 1.037f);
        EXPECT_GE(e.speed, 0.3f);
        EXPECT_LE(e.speed, 0.8f);
        // The new speed has to be read here, as the heights of the next rise are predicted from
        // it.
        speed = e.speed;
        g.Frames(1);
        ASSERT_NEAR(Y(e), start.y + speed, kTolerance) << "rise " << rise;
    }
}

TEST(ParticleEffectController, PlayStopsEveryEffectWhereItIsInTheFrameItIsNoticed) {
    GameHarness g;
    g.Frames(10);
    g.Named();
    g.gm().Play();
    std::vector<float> before;
    for (int i = 0; i < 4; ++i)
        before.push_back(Y(Ember(g, i)));
    g.Frames(1);  // one more step, then off
    for (int i = 0; i < 4; ++i) {
        game::ParticleEffectController& e = Ember(g, i);
        EXPECT_FALSE(e.enabled()) << i;
        EXPECT_FALSE(e.animator->enabled()) << i;
        EXPECT_NEAR(Y(e), before[static_cast<size_t>(i)] + e.speed, kTolerance) << i;
    }
    const float stopped = Y(Ember(g));
    // 70 frames outlast a full rise of 61, so an effect that merely waited for its next restart
    // would move within them.
    g.Frames(70);
    EXPECT_EQ(Y(Ember(g)), stopped);
}

TEST(ParticleEffectController, AfterARestartTheEffectsSwitchOffInTheirFirstFrame) {
    GameHarness g;
    g.StartRun();
    g.gm().RestartLevel();
    // One frame goes to the reload and one to the effects' single step.
    g.Frames(2);
    game::ParticleEffectController& e = Ember(g);
    EXPECT_FALSE(e.enabled());
    EXPECT_FALSE(e.animator->enabled());
    EXPECT_NEAR(Y(e), e.startPos.y + e.speed, kTolerance);
}

TEST(ParticleEffectController, AfterAReturnToTheMenuTheEffectsLoopAgain) {
    GameHarness g;
    g.StartRun();
    g.gm().ReturnMenu();
    // One frame more than after a restart, hence two steps: the effects are still running.
    g.Frames(3);
    game::ParticleEffectController& e = Ember(g);
    EXPECT_TRUE(e.enabled());
    EXPECT_TRUE(e.animator->enabled());
    EXPECT_NEAR(Y(e), e.startPos.y + 2 * e.speed, kTolerance);
}

}  // namespace
