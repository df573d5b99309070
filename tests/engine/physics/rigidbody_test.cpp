/*
 * Checks how a rigidbody turns forces, gravity and direct changes into motion, and how it shares
 * its pose with the object's transform. A parameterized suite measures the velocity gained from
 * one force. The other tests use `Body`, a built scene with a single body and box, and cover
 * teleports, kinematic mode, sleep, deactivation and frozen rotation.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsScene.h"

namespace physics_test {
namespace {

using eng::BoxCollider2D;
using eng::Rigidbody2D;
using eng::Vec2;

struct ForceCase {
    const char* name;
    float mass;
    float gravityScale;
    bool withCollider;  // a collider's area must not change the set mass
    // Vertical speed after the first step: 400 * kStep / mass, less the gravity of that step.
    float expectedVy;
};

class AddForce : public ::testing::TestWithParam<ForceCase> {};

TEST_P(AddForce, ActsForExactlyTheNextStep) {
    const ForceCase& c = GetParam();
    PhysicsScene s;
    eng::GameObject& o = s.Object("body", {0, 0});
    Rigidbody2D& rb = o.AddComponent<Rigidbody2D>();
    rb.mass = c.mass;
    rb.gravityScale = c.gravityScale;
    if (c.withCollider)
        o.AddComponent<BoxCollider2D>().size = {3, 2};
    s.scene.Build();

    rb.AddForce({0, 400});
    EXPECT_EQ(rb.velocity(), Vec2{}) << "a force acts only when a step runs";
    s.Steps(1);
    EXPECT_NEAR(rb.velocity().y, c.expectedVy, 1e-4f);
    EXPECT_EQ(rb.velocity().x, 0);

    // The second step may add gravity alone. A force that was still applied would show up as
    // another 8 / mass.
    const float before = rb.velocity().y;
    s.Steps(1);
    EXPECT_NEAR(rb.velocity().y - before, -kGravity * c.gravityScale * kStep, 1e-4f)
        << "the force is spent after one step";
}

// With unit mass the force adds 8 in a step, and with mass 2 it adds 4. The collider cases repeat
// both with a 3 by 2 box, whose area of 6 must not replace the set mass.
INSTANTIATE_TEST_SUITE_P(
    Rigidbody2D, AddForce,
    ::testing::Values(ForceCase{"UnitMassNoGravity", 1, 0, false, 8},
                      ForceCase{"UnitMassGravity", 1, 1, false, 8 - kGravity* kStep},
                      ForceCase{"PlayerGravity", 1, 3, false, 8 - 3 * kGravity* kStep},
                      ForceCase{"DoubleMass", 2, 0, false, 4},
                      ForceCase{"ColliderKeepsUnitMass", 1, 0, true, 8},
                      ForceCase{"ColliderKeepsDoubleMass", 2, 0, true, 4}),
    [](const auto& info) { return std::string(info.param.name); });

struct Body {
    PhysicsScene s;
    // The initializers run in order: scene, object, rigidbody. The constructor then adds the box
    // and builds, so the body is there before its collider.
    eng::GameObject& object = s.Object("body", {0, 0});
    Rigidbody2D& rb = object.AddComponent<Rigidbody2D>();
    Body() {
        object.AddComponent<BoxCollider2D>().size = {3, 2};
        s.scene.Build();
    }
};

TEST(Rigidbody2D, FallsUnderGravityAndWritesItsPoseBack) {
    Body b;
    b.s.Steps(10);
    // Semi-implicit Euler: after n steps y = -g h² n(n+1)/2.
    EXPECT_NEAR(PositionOf(b.object).y, -kGravity * kStep * kStep * 55, 1e-4f);
    EXPECT_EQ(PositionOf(b.object).x, 0);
}

TEST(Rigidbody2D, TransformMovedByGameCodeTeleportsTheBody) {
    Body b;
    b.s.Steps(5);
    // Taken before the move, so the checks can tell the velocity that was carried over from what
    // the next step adds.
    const float vy = b.rb.velocity().y;
    b.object.transform().SetPosition({5, 5, 2});
    b.s.Steps(1);
    EXPECT_EQ(PositionOf(b.object).x, 5);
    // The step starts from the new position and updates velocity before position, so the body has
    // already fallen a little below 5.
    EXPECT_NEAR(PositionOf(b.object).y, 5 + (vy - kGravity * kStep) * kStep, 1e-4f);
    EXPECT_EQ(b.object.transform().position().z, 2) << "depth is not the body's business";
    EXPECT_NEAR(b.rb.velocity().y, vy - kGravity * kStep, 1e-4f) << "a teleport keeps velocity";
}

TEST(Rigidbody2D, SwitchingToKinematicStopsTheBodyAndBackRestoresItsMass) {
    Body b;
    b.rb.SetVelocity({3, 4});
    b.rb.SetKinematic(true);
    EXPECT_TRUE(b.rb.isKinematic());
    // Checked before any step: the switch itself clears the velocity.
    EXPECT_EQ(b.rb.velocity(), Vec2{});
    b.s.Steps(5);
    EXPECT_EQ(PositionOf(b.object), Vec2{}) << "kinematic bodies ignore gravity";

    b.rb.SetKinematic(false);
    // Without gravity the speed comes from the force alone, so 8 shows that the body has its unit
    // mass back.
    b.rb.gravityScale = 0;
    b.rb.AddForce({0, 400});
    b.s.Steps(1);
    EXPECT_NEAR(b.rb.velocity().y, 8, 1e-4f);
}

TEST(Rigidbody2D, SleepStopsTheBodyUntilWokenUp) {
    Body b;
    b.rb.SetVelocity({2, 0});
    b.s.Steps(3);
    b.rb.Sleep();
    EXPECT_FALSE(b.rb.IsAwake());
    EXPECT_EQ(b.rb.velocity(), Vec2{});
    const Vec2 where = PositionOf(b.object);
    b.s.Steps(10);
    // Compared exactly: a sleeping body must not move at all, not even by a rounding error.
    EXPECT_EQ(PositionOf(b.object), where);
    EXPECT_FALSE(b.rb.IsAwake());

    // Sleep cleared the velocity, so the drop after one step comes from gravity acting again.
    b.rb.WakeUp();
    b.s.Steps(1);
    EXPECT_LT(PositionOf(b.object).y, where.y);
}

TEST(Rigidbody2D, InactiveObjectLeavesTheSimulation) {
    Body b;
    b.object.SetActive(false);
    b.s.Steps(10);
    EXPECT_EQ(PositionOf(b.object), Vec2{});
    b.object.SetActive(true);
    b.s.Steps(1);
    EXPECT_LT(PositionOf(b.object).y, 0);
}

TEST(Rigidbody2D, FrozenRotationKeepsTheTransformAngle) {
    Body b;
    b.rb.freezeRotation = true;
    // The spin is requested while rotation is frozen, and the angle must stay at exactly 0.
    b.rb.SetAngularVelocity(90);
    b.s.Steps(10);
    EXPECT_EQ(b.object.transform().rotationZ(), 0);

    b.rb.freezeRotation = false;
    // Set again after unfreezing, so the result does not depend on what became of the earlier
    // request. At 90 degrees per second, ten steps turn the body by 900 * kStep degrees.
    b.rb.SetAngularVelocity(90);
    b.s.Steps(10);
    EXPECT_NEAR(b.object.transform().rotationZ(), 90 * 10 * kStep, 1e-3f);
    EXPECT_NEAR(b.rb.angularVelocity(), 90, 1e-3f);
}

}  // namespace
}  // namespace physics_test
