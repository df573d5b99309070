/*
 * Checks the world's spatial queries against a fixed row of boxes. A parameterized suite covers
 * the ray's layer mask, direction and length, including inputs that can hit nothing. The single
 * tests cover inactive or disabled colliders and the point and circle overlaps. No step is run:
 * the queries answer from the scene as built and then changed.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsScene.h"

namespace physics_test {
namespace {

using eng::PhysicsWorld;
using eng::Vec2;

// Along the x axis: unit boxes A (layer 1) at 3, B and C (layer 2) at 6 and 9, and a half-size
// trigger T (layer 3) at 4.5.
struct Row {
    PhysicsScene s;
    // Members are initialized in the order they are declared, so `s` exists first and the boxes
    // are made as A, B, C, T. The overlap test relies on A being older than T.
    eng::GameObject& a = Box("A", 3, 1, 1);
    eng::GameObject& b = Box("B", 6, 2, 1);
    eng::GameObject& c = Box("C", 9, 2, 1);
    eng::GameObject& t = Box("T", 4.5f, 3, 0.5f);

    Row() {
        t.GetComponent<eng::BoxCollider2D>()->isTrigger = true;
        s.scene.Build();
    }
    eng::GameObject& Box(const char* name, float x, int layer, float size) {
        eng::GameObject& o = s.Object(name, {x, 0});
        o.layer = layer;
        o.AddComponent<eng::BoxCollider2D>().size = {size, size};
        return o;
    }
};

struct RayCase {
    const char* name;
    Vec2 direction;
    float distance;
    int mask;
    const char* expected;  // nullptr: no hit
    // Also the expected distance, since the rays start at the origin and run along x.
    float hitX;
};

class Raycast : public ::testing::TestWithParam<RayCase> {};

TEST_P(Raycast, ReturnsTheClosestColliderOnTheMask) {
    const RayCase& c = GetParam();
    Row row;
    const eng::RaycastHit2D hit = row.s.world().Raycast({0, 0}, c.direction, c.distance, c.mask);
    if (!c.expected) {
        EXPECT_FALSE(hit);
        // A miss must also leave the collider empty, not just make the result test false.
        EXPECT_EQ(hit.collider.get(), nullptr);
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, c.expected);
    EXPECT_NEAR(hit.point.x, c.hitX, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    // The normal points back towards the start of the ray, out of the box's left side.
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    EXPECT_NEAR(hit.distance, c.hitX, 1e-4f);
    // The fraction is the share of the ray's length used up: B at 5.5 on a ray of 15 gives about
    // 0.367.
    EXPECT_NEAR(hit.fraction, c.hitX / c.distance, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsWorld, Raycast,
    ::testing::Values(RayCase{"OtherLayersIgnored", {1, 0}, 15, 1 << 2, "B", 5.5f},
                      RayCase{"ClosestOfTwoLayers", {1, 0}, 15, (1 << 1) | (1 << 2), "A", 2.5f},
                      RayCase{"AllLayers", {1, 0}, 15, PhysicsWorld::kAllLayers, "A", 2.5f},
                      RayCase{"TriggersCount", {1, 0}, 15, 1 << 3, "T", 4.25f},
                      RayCase{"DirectionIsOnlyADirection", {7, 0}, 15, 1 << 2, "B", 5.5f},
                      RayCase{"NothingOnTheMask", {1, 0}, 15, 1 << 5, nullptr, 0},
                      RayCase{"OutOfReach", {1, 0}, 5, 1 << 2, nullptr, 0},
                      RayCase{"WrongWay", {-1, 0}, 15, PhysicsWorld::kAllLayers, nullptr, 0},
                      RayCase{"ZeroDirection", {0, 0}, 15, PhysicsWorld::kAllLayers, nullptr, 0},
                      RayCase{"ZeroLength", {1, 0}, 0, PhysicsWorld::kAllLayers, nullptr, 0},
                      RayCase{"NegativeLength", {1, 0}, -3, PhysicsWorld::kAllLayers, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsWorldQueries, InactiveAndDisabledCollidersAreNotHit) {
    Row row;
    row.a.SetActive(false);
    // With A gone, the trigger at 4.25 is the next thing on the ray.
    EXPECT_EQ(row.s.world().Raycast({0, 0}, {1, 0}, 15).collider->gameObject().name, "T");
    row.a.SetActive(true);
    row.t.GetComponent<eng::BoxCollider2D>()->SetEnabled(false);
    // A is active again here, so its collider's own flag is what takes it out. With T disabled
    // too, B is the closest left.
    row.a.GetComponent<eng::BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(row.s.world().Raycast({0, 0}, {1, 0}, 15).collider->gameObject().name, "B");
}

TEST(PhysicsWorldQueries, OverlapsFindTheEarliestColliderOnTheMask) {
    Row row;
    PhysicsWorld& w = row.s.world();
    EXPECT_EQ(w.OverlapPoint({6.2f, 0.3f}), row.b.GetComponent<eng::BoxCollider2D>());
    // Between B, which ends at 6.5, and C, which starts at 8.5.
    EXPECT_EQ(w.OverlapPoint({7.5f, 0}), nullptr);
    EXPECT_EQ(w.OverlapPoint({6.2f, 0.3f}, 1 << 1), nullptr);
    // A circle between A and T reaches both: A was made first.
    EXPECT_EQ(w.OverlapCircle({3.9f, 0}, 0.5f), row.a.GetComponent<eng::BoxCollider2D>());
    // The circle spans 3.4 to 4.4, so it touches A's side at 3.5 and T's at 4.25. The mask drops A
    // and leaves T.
    EXPECT_EQ(w.OverlapCircle({3.9f, 0}, 0.5f, 1 << 3), row.t.GetComponent<eng::BoxCollider2D>());
    EXPECT_EQ(w.OverlapCircle({7.5f, 0}, 0.4f), nullptr);
}

}  // namespace
}  // namespace physics_test
