/*
 * Checks what a jump request does to the player's velocity, flags and animators when it is
 * grounded, airborne, on the rope, back from a continue or not allowed to jump. The tests bring a
 * new PlayerHarness into the wanted state with direct calls and Step, then mostly wrap ApplyJump
 * in DeltaV to get the velocity change it causes. Expectations are written as forces, and
 * ExpectDeltaV turns them into one step's change with gravity taken off. The state must be settled
 * before the request, because the same call launches, jumps, double jumps or does nothing
 * depending on it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/player/PlayerFixture.h"

namespace {

using player_testing::kGravityStep;
using player_testing::kStep;
using player_testing::PlayerHarness;
using player_testing::PlayerSetup;

// Tight enough to catch a small error in a force: at 0.02 s a step, a force off by 0.1 shifts the
// velocity by 0.002 and fails.
constexpr float kTolerance = 1e-3f;

// A throw from the start meets the ceiling 6 units away.
PlayerSetup WithCeiling() {
    return PlayerSetup().Ceiling(6);
}

// Treats the force as acting for one step on a body of mass 1, with gravity pulling on y alone. At
// 0.02 s, {160, 400} means 3.2 along x and 8 minus kGravityStep along y. A zero force therefore
// still expects the fall of one step.
void ExpectDeltaV(eng::Vec2 actual, eng::Vec2 force, const std::string& what) {
    EXPECT_NEAR(actual.x, force.x * kStep, kTolerance) << what;
    EXPECT_NEAR(actual.y, force.y * kStep - kGravityStep, kTolerance) << what;
}

TEST(Jump, TheFirstRequestLaunchesForwardAndUpThoughThePlayerStandsGrounded) {
    PlayerHarness p(WithCeiling());
    p.Step(10);  // settled on the ledge
    // Without this premise the launch could pass from the air and say nothing about the grounded
    // case.
    ASSERT_TRUE(p.player().ReturnGrounded());
    const eng::Vec2 dv = p.DeltaV([&] { p.player().ApplyJump(); });
    ExpectDeltaV(dv, {160, 400}, "launch");
    EXPECT_TRUE(p.player().IsFirst());
    EXPECT_FALSE(p.player().ReturnGrounded());
    EXPECT_TRUE(p.archer().GetBool("isJumping"));
    EXPECT_TRUE(p.player().basePlatformAnimator->GetBool("isFalling"));
    EXPECT_FALSE(p.player().airPlatformAnimator->GetBool("isDithering"));
    EXPECT_TRUE(p.hand().canRotate) << "the launch shows the spinning hand hook";
}

// GameOver followed by SetIsOverSecondChance makes the next request a launch again, with the same
// force as the first. What differs is the platform that reacts.
TEST(Jump, AfterAContinueTheLaunchShakesTheAirPlatformInstead) {
    PlayerHarness p;
    p.player().ApplyJump();
    p.Step(5);
    p.player().GameOver();
    p.player().SetIsOverSecondChance();
    p.player().airPlatformAnimator->gameObject().SetActive(true);
    p.Step();
    const eng::Vec2 dv = p.DeltaV([&] { p.player().ApplyJump(); });
    ExpectDeltaV(dv, {160, 400}, "launch from the air platform");
    EXPECT_TRUE(p.player().airPlatformAnimator->GetBool("isDithering"));
}

// The hook catches first and the refusing state is entered afterwards, so there is a rope that a
// wrongly accepted jump would let go of.
TEST(Jump, RefusedWhileOverFlyingOrBeforeTheHookAfterAWingBoostAndTheHookStaysOn) {
    struct Case {
        const char* name;
        std::function<void(game::CharacterController2D&)> enter;
    };
    const Case cases[] = {
        {"run over", [](game::CharacterController2D& c) { c.GameOver(); }},
        {"flying", [](game::CharacterController2D& c) { c.isWing = true; }},
        {"after a wing boost", [](game::CharacterController2D& c) { c.hookedAfterWing = false; }},
    };
    for (const Case& c : cases) {
        PlayerHarness p(WithCeiling());
        p.Airborne();
        p.hook().ThrowHook();
        p.Step();
        ASSERT_TRUE(p.hook().ReturnHook()) << c.name;
        c.enter(p.player());
        const eng::Vec2 dv = p.DeltaV([&] { p.player().ApplyJump(); });
        EXPECT_TRUE(p.hook().ReturnHook()) << c.name;
        EXPECT_TRUE(p.hook().ReturnHolding()) << c.name;
        EXPECT_TRUE(p.player().ReturnGrounded()) << c.name;
        EXPECT_FALSE(p.archer().GetBool("isJumping")) << c.name;
        EXPECT_TRUE(p.archer().GetBool("isHook")) << c.name;
        // Compared with zero rather than through ExpectDeltaV, since on the rope even the pull of
        // gravity must not show.
        EXPECT_LT(dv.Length(), kTolerance) << c.name << ": the rope holds the player still";
    }
}

TEST(Jump, InTheAirWithTheDoubleJumpUsedNothingMoreHappens) {
    PlayerHarness p;
    p.player().ApplyJump();
    p.Step(3);
    p.player().ApplyJump();  // the double jump
    p.Step();
    ASSERT_TRUE(p.player().isDoubleJump);
    const eng::Vec2 dv = p.DeltaV([&] { p.player().ApplyJump(); });
    ExpectDeltaV(dv, {0, 0}, "a third request");
    EXPECT_TRUE(p.player().isDoubleJump);
}

// The limit is exclusive. At exactly 3.5 the rise is reset to 0 and 400 / 1.5 adds about 5.33,
// while 3.6 is kept and a force of 100 adds 2, both before gravity. A fall of -4 is reset like a
// slow rise.
TEST(Jump, DoubleJumpStopsTheRiseUnlessRisingFasterThanThreeAndAHalf) {
    struct Case {
        float vy;
        float expectedVy;  // after one step
        bool risingKept;
    };
    const Case cases[] = {
        {3.5f, 400 / 1.5f * kStep - kGravityStep, false},
        {3.6f, 3.6f + 100 * kStep - kGravityStep, true},
        {-4.0f, 400 / 1.5f * kStep - kGravityStep, false},
    };
    for (const Case& c : cases) {
        PlayerHarness p;
        p.player().ApplyJump();
        p.Step(2);
        p.body().SetVelocity({1.5f, c.vy});
        p.player().ApplyJump();
        // Read before any step: the reset takes effect inside ApplyJump, while the push arrives
        // with the next physics step. The value is assigned and not integrated, so exact equality
        // holds.
        EXPECT_EQ(p.body().velocity().y, c.risingKept ? c.vy : 0.0f) << c.vy;
        EXPECT_EQ(p.body().velocity().x, 1.5f) << c.vy;
        p.Step();
        EXPECT_NEAR(p.body().velocity().y, c.expectedVy, kTolerance) << c.vy;
        EXPECT_TRUE(p.player().isDoubleJump) << c.vy;
        EXPECT_TRUE(p.archer().GetBool("isDoubleJump")) << c.vy;
    }
}

TEST(Jump, TheDoubleJumpEffectShowsHalfASecondUnderThePlayer) {
    PlayerHarness p;
    p.player().ApplyJump();
    p.Step(3);
    eng::GameObject& effect = *p.player().doubleJumpEffect;
    ASSERT_FALSE(effect.activeSelf());
    p.player().ApplyJump();
    const eng::Vec3 at = p.position();
    EXPECT_TRUE(effect.activeSelf());
    EXPECT_NEAR(effect.transform().position().x, at.x, 1e-5f);
    EXPECT_NEAR(effect.transform().position().y, at.y - 0.6f, 1e-5f);
    // 24 and 26 steps, 0.48 s and 0.52 s, bracket the half second without landing on its exact
    // end.
    p.Step(24);  // 0.48 s
    EXPECT_TRUE(effect.activeSelf());
    p.Step(2);
    EXPECT_FALSE(effect.activeSelf());
}

// The other forces are fractions of the configured one. For 400 the double jump gets about 266.7,
// the rising double jump 100 and the forward push of the launch 160.
TEST(Jump, AllFourForcesFollowTheScenesJumpForce) {
    for (float force : {400.0f, 600.0f, 250.0f}) {
        PlayerHarness p(PlayerSetup().Ceiling(6).JumpForce(force));
        EXPECT_FLOAT_EQ(p.player().doubleJumpForce, force / 1.5f);
        EXPECT_FLOAT_EQ(p.player().risingDoubjeJumpForce, force * 0.25f);
        p.Step(10);
        ExpectDeltaV(p.DeltaV([&] { p.player().ApplyJump(); }), {force / 2.5f, force}, "launch");

        // Caught by the hook, the next request is a ground jump off the rope.
        p.body().SetVelocity({0, 0});
        p.hook().ThrowHook();
        ASSERT_TRUE(p.hook().ReturnHolding()) << force;
        p.Step();
        p.body().SetVelocity({0, 0});
        // No forward part here, unlike the launch. Gravity is expected in full, so the rope must
        // already be released within the measured step.
        ExpectDeltaV(p.DeltaV([&] { p.player().ApplyJump(); }), {0, force}, "ground jump");
        EXPECT_FALSE(p.hook().ReturnHook()) << force;
    }
}

}  // namespace
