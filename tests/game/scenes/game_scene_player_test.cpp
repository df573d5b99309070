/*
 * Runs the complete game scene one physics step at a time and checks how the player stands, jumps
 * and hooks on. Each test first lets the player settle for 30 or 60 steps, then invokes a
 * component method by name through the harness and steps on to see its effect. State comes back
 * two ways: as inspected JSON fields, and as the live rigidbody velocity, which a test can also
 * set to give a jump a known start.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::kGravityStep;
using game_testing::kStep;

// The whole game scene, stepped by frames of exactly one physics step each.
struct GameScenePlayer : ::testing::Test {
    // Declared before h, because members initialise in declaration order and h binds to what g
    // returns.
    game_testing::GameHarness g;
    eng::Harness& h = g.h();

    void Step(int n = 1) { g.Step(n); }
    eng::Json Fields(const std::string& type) { return h.Inspect(type)[0]["fields"]; }
    eng::Rigidbody2D& Body() { return g.body(); }
    eng::Vec2 Velocity() { return Body().velocity(); }
};

TEST_F(GameScenePlayer, ThePlayerWaitsOnTheLedgeAtTheStartAndThrowsAlongTheViewsDiagonal) {
    Step(60);
    const eng::Json player = h.Inspect("CharacterController2D")[0];
    EXPECT_NEAR(player["position"][0].get<float>(), -5, 1e-3);
    EXPECT_NEAR(player["position"][1].get<float>(), -2, 0.02) << "resting on the ledge";
    EXPECT_TRUE(player["fields"]["m_Grounded"].get<bool>());
    EXPECT_FALSE(player["fields"]["isOver"].get<bool>());

    const eng::Json target = Fields("GrapplingHook")["targetPos"];
    // From the player at (-5, -2) both offsets come to 10.6667, so the throw points up and right
    // at 45 degrees.
    EXPECT_NEAR(target[0].get<float>(), 5.6667f, 1e-3);
    EXPECT_NEAR(target[1].get<float>(), 8.6667f, 1e-3);
    EXPECT_EQ(target[2].get<float>(), 0);

    h.Run("invoke GrapplingHook.ThrowHook");
    EXPECT_FALSE(Fields("GrapplingHook")["wasHold"].get<bool>()) << "grounded on the ledge";
}

TEST_F(GameScenePlayer, ALaunchAddsOneSixtyByFourHundredAndADoubleJumpAtThreeAndAHalfStopsTheRise) {
    Step(30);
    // Taken before the jump, so that the difference leaves out any velocity the player already
    // had.
    const eng::Vec2 before = Velocity();
    h.Run("invoke CharacterController2D.ApplyJump");
    Step();
    const eng::Vec2 launch = Velocity() - before;
    EXPECT_NEAR(launch.x, 160 * kStep, 1e-3);
    // Gravity acts in the same step as the launch, hence one kGravityStep comes off the rise.
    EXPECT_NEAR(launch.y, 400 * kStep - kGravityStep, 1e-3);

    Step(5);
    // A known rise of 3.5 makes the next check meaningful: the call itself must bring y to 0,
    // before any step runs. The step after that adds 400 / 1.5, about 266.67, times kStep, less
    // gravity.
    Body().SetVelocity({2, 3.5f});
    h.Run("invoke CharacterController2D.ApplyJump");
    EXPECT_EQ(Velocity().y, 0) << "the rise stops at once";
    Step();
    EXPECT_NEAR(Velocity().y, 400 / 1.5f * kStep - kGravityStep, 1e-3);
    EXPECT_TRUE(Fields("CharacterController2D")["isDoubleJump"].get<bool>());
}

TEST_F(GameScenePlayer, TheHookCatchesTheCeilingAndTheRunGoesOnWhileItHolds) {
    Step(30);
    h.Run("invoke CharacterController2D.ApplyJump");
    // Puts the player in the air first; a throw from the ledge does not hold, as the first test
    // shows.
    Step(12);
    h.Run("invoke GrapplingHook.ThrowHook");
    const eng::Json hook = Fields("GrapplingHook");
    ASSERT_TRUE(hook["wasHold"].get<bool>());
    EXPECT_NE(hook["hit"]["collider"].get<std::string>().find("TileParent/TileSet"),
              std::string::npos);
    // The texture repeats 1.5 times per unit of rope, so dividing gives back the length: a scale
    // of 15 means a rope of 10, and the limit of 15 a scale of 22.5.
    const float rope = hook["hookMaterial"]["mainTextureScale"][0].get<float>() / 1.5f;
    EXPECT_GT(rope, 0);
    EXPECT_LE(rope, 15);
    Step(120);
    EXPECT_TRUE(h.Inspect("Player")[0]["active"].get<bool>());
    EXPECT_FALSE(Fields("CharacterController2D")["isOver"].get<bool>());
}

}  // namespace
