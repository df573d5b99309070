/*
 * Checks the distance joint on a player hanging from a fixed anchor: how the rope length is
 * measured, held, changed and released. `Swing` builds the scene with the joint disabled; each
 * test then sets the joint up, enables it and steps the world. Apart from the sleep and
 * destruction tests, the results are judged by the player's distance from the anchor.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsScene.h"

namespace physics_test {
namespace {

using eng::Vec2;

// A player on a rope: the joint starts disabled, as the hook's does.
struct Swing {
    // Must stay the first member: the references below are bound to objects and components created
    // inside this scene.
    PhysicsScene s;
    eng::GameObject& player;
    eng::Rigidbody2D& rb;
    eng::DistanceJoint2D& joint;

    explicit Swing(Vec2 start)
        : player(s.Object("player", start)),
          rb(player.AddComponent<eng::Rigidbody2D>()),
          joint(player.AddComponent<eng::DistanceJoint2D>()) {
        rb.gravityScale = 3;
        rb.freezeRotation = true;
        player.AddComponent<eng::CircleCollider2D>().radius = 0.3f;
        // Disabled before the build, so no rope acts until a test has set its anchor and enabled
        // it.
        joint.SetEnabled(false);
        s.scene.Build();
    }
    float Length() const { return Vec2::Distance(PositionOf(player), joint.connectedAnchor); }
};

TEST(DistanceJoint2D, RigidRopeKeepsItsLengthThroughASwingAndReleases) {
    // The start (3, -4) is 5 away from the anchor at the origin, a 3-4-5 triangle.
    Swing w({3, -4});
    w.joint.connectedAnchor = {0, 0};
    w.joint.SetEnabled(true);
    w.s.Steps(1);
    EXPECT_NEAR(w.joint.distance, 5, 1e-4f) << "the length is the distance when it caught";

    float worst = 0, leftmost = 3;
    // The largest error over the whole swing is kept, so a brief stretch in the middle counts as
    // well as the end state.
    for (int i = 0; i < 250; ++i) {
        w.s.Steps(1);
        worst = std::max(worst, std::fabs(w.Length() - 5));
        leftmost = std::min(leftmost, PositionOf(w.player).x);
    }
    EXPECT_LT(worst, 0.02f);
    // Started from rest at x = 3, the swing can reach about -3 on the far side, so -2.5 leaves
    // room for small losses.
    EXPECT_LT(leftmost, -2.5f) << "the player swings through to the other side";

    w.joint.SetEnabled(false);
    w.s.Steps(50);
    EXPECT_GT(w.Length(), 6) << "released, the player falls away";
}

TEST(DistanceJoint2D, ABodyPutToSleepAsItsRopeIsReleasedStaysWhereItIs) {
    Swing w({3, -4});
    w.joint.connectedAnchor = {0, 0};
    w.joint.SetEnabled(true);
    w.s.Steps(20);
    // A trap on the swing: the hook lets go and the body stops, in one frame.
    w.joint.SetEnabled(false);
    // No step runs between the release and the sleep, so dropping the joint must not wake the body
    // again in the next step.
    w.rb.Sleep();
    const Vec2 stopped = PositionOf(w.player);
    w.s.Steps(30);
    EXPECT_FALSE(w.rb.IsAwake());
    EXPECT_NEAR(PositionOf(w.player).x, stopped.x, 1e-5f);
    EXPECT_NEAR(PositionOf(w.player).y, stopped.y, 1e-5f);
}

struct SlackCase {
    const char* name;
    bool maxDistanceOnly;
    // A rigid rope pushes the body out from 2 to 5, while a slack one leaves it at 2.
    float restingLength;  // body starting 2 from the anchor on a rope of 5, without gravity
};

class RopeMode : public ::testing::TestWithParam<SlackCase> {};

TEST_P(RopeMode, SlackRopeAllowsShorterDistancesRigidDoesNot) {
    Swing w({0, -2});
    w.rb.gravityScale = 0;
    // Otherwise the length would be measured from the start position, 2, instead of staying at 5.
    w.joint.autoConfigureDistance = false;
    w.joint.distance = 5;
    w.joint.maxDistanceOnly = GetParam().maxDistanceOnly;
    w.joint.SetEnabled(true);
    w.s.Steps(60);
    EXPECT_NEAR(w.Length(), GetParam().restingLength, 0.02f);

    w.rb.gravityScale = 3;  // either way gravity pulls the rope taut at its length
    w.rb.WakeUp();          // it fell asleep while weightless
    w.s.Steps(100);
    EXPECT_NEAR(w.Length(), 5, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(DistanceJoint2D, RopeMode,
                         ::testing::Values(SlackCase{"Rigid", false, 5},
                                           SlackCase{"Slack", true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DistanceJoint2D, ChangesOnALiveJointTakeEffect) {
    Swing w({0, -4});
    w.rb.gravityScale = 0;
    w.joint.connectedAnchor = {0, 0};
    w.joint.SetEnabled(true);
    w.s.Steps(1);
    ASSERT_NEAR(w.joint.distance, 4, 1e-4f);

    w.joint.distance = 3;
    w.s.Steps(40);
    EXPECT_NEAR(w.Length(), 3, 0.02f) << "a new distance pulls the rope in";

    // The player is near (0, -3) by now, so the new anchor is about 4 away.
    w.joint.connectedAnchor = {4, -3};
    w.rb.gravityScale = 3;
    w.s.Steps(1);
    // Read after one step, because the step does the measuring. Gravity moves the player slightly
    // meanwhile, hence the wider tolerance.
    const float measured = w.joint.distance;
    EXPECT_NEAR(measured, 4, 0.05f) << "a new anchor is measured again";
    w.s.Steps(100);
    EXPECT_NEAR(w.Length(), measured, 0.02f) << "and holds the player from there";
}

TEST(DistanceJoint2D, DestroyingThePlayerWithALiveJointIsClean) {
    Swing w({3, -4});
    w.joint.SetEnabled(true);
    w.s.Steps(2);
    w.s.scene.Destroy(w.player);
    // Carries out the destruction before the next steps, so they run with the player and its
    // enabled joint gone. The ray below passes through the place where it hung.
    w.s.scene.FlushDestroys();
    w.s.Steps(2);
    EXPECT_FALSE(w.s.world().Raycast({3, 0}, {0, -1}, 10));
}

}  // namespace
}  // namespace physics_test
