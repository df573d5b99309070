/*
 * Checks that colliders stay in line with their component fields, their transforms and their place
 * in the object tree. The tests build a scene, change something while it is live, and then measure
 * with raycasts where the shape ended up. One parameterized suite changes the shape or its own
 * object and expects queries to see it without a step. The other changes ancestors and flags and
 * looks after the next step. The single tests cover re-enabling and colliders carried by a
 * rigidbody on the same object or on an ancestor.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsScene.h"

namespace physics_test {
namespace {

using eng::GameObject;
using eng::Vec2;

// Where a ray along +x from the origin meets the object, or a large value on a miss.
float HitX(PhysicsScene& s) {
    // The ray is 20 long. A miss becomes 1e9, so a case can expect a hit or a miss with one number
    // and the same EXPECT_NEAR.
    const eng::RaycastHit2D hit = s.world().Raycast({0, 0}, {1, 0}, 20);
    return hit ? hit.point.x : 1e9f;
}

struct ShapeCase {
    const char* name;
    std::function<void(GameObject&)> make;    // on an object at (5, 0), before the scene builds
    std::function<void(GameObject&)> change;  // after a step
    // Both values are x positions as `HitX` gives them, so 1e9f means that the ray must miss.
    float hitBefore;
    float hitAfter;
};

class ColliderShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ColliderShape, ChangesAfterAttachTakeEffect) {
    PhysicsScene s;
    GameObject& o = s.Object("shape", {5, 0});
    GetParam().make(o);
    // The collider is attached before the build, and the step below lets the world run with the
    // first shape, so that `change` acts on a live collider and not on a pending one.
    s.scene.Build();
    s.Steps(1);
    EXPECT_NEAR(HitX(s), GetParam().hitBefore, 1e-3f);
    GetParam().change(o);
    // No step runs between the change and this ray, so the query itself has to take the change
    // into account. The check after the next step shows that stepping does not undo it.
    EXPECT_NEAR(HitX(s), GetParam().hitAfter, 1e-3f) << "a query sees the change at once";
    s.Steps(1);
    EXPECT_NEAR(HitX(s), GetParam().hitAfter, 1e-3f);
}

// Returns a setup function for a `ShapeCase`. It captures the size by value because it runs long
// after this call has returned.
auto Box(Vec2 size) {
    return [size](GameObject& o) { o.AddComponent<eng::BoxCollider2D>().size = size; };
}
template <class C>
C& Get(GameObject& o) {
    return *o.GetComponent<C>();
}

INSTANTIATE_TEST_SUITE_P(
    Collider2D, ColliderShape,
    ::testing::Values(
        ShapeCase{"BoxSize", Box({1, 1}),
                  [](GameObject& o) {
                      // The box is centred on x = 5, so a width of 3 puts its near side at 5 - 1.5
                      // = 3.5.
                      Get<eng::BoxCollider2D>(o).size = {3, 1};
                  },
                  4.5f, 3.5f},
        ShapeCase{"Offset", Box({1, 1}),
                  [](GameObject& o) {
                      // The centre shifts to 4 while the width stays 1, so the near side is at
                      // 3.5.
                      Get<eng::BoxCollider2D>(o).offset = {-1, 0};
                  },
                  4.5f, 3.5f},
        ShapeCase{"CircleRadius",
                  [](GameObject& o) { o.AddComponent<eng::CircleCollider2D>().radius = 0.5f; },
                  [](GameObject& o) { Get<eng::CircleCollider2D>(o).radius = 2; }, 4.5f, 3},
        ShapeCase{"PolygonPoints",
                  [](GameObject& o) {
                      // A triangle with its flat side towards the ray at 5 - 1 = 4. The change
                      // below turns it round, with the tip at 5 - 2 = 3.
                      o.AddComponent<eng::PolygonCollider2D>().points = {{-1, -1}, {1, 0}, {-1, 1}};
                  },
                  [](GameObject& o) {
                      Get<eng::PolygonCollider2D>(o).points = {{1, -1}, {-2, 0}, {1, 1}};
                  },
                  4, 3},
        ShapeCase{"ConcavePointsTakeTheirHull",
                  [](GameObject& o) {
                      // The last point dents the left side inwards. With the dent kept, the ray
                      // along y = 0 would hit at 4.5; the hull closes it, so the hit is at 4.
                      o.AddComponent<eng::PolygonCollider2D>().points = {
                          {-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-0.5f, 0}};
                  },
                  [](GameObject& o) {
                      // Three points on one line enclose no area, so the expected result is no
                      // shape at all and the ray misses.
                      Get<eng::PolygonCollider2D>(o).points = {{0, 0}, {1, 0}, {2, 0}};
                  },
                  4, 1e9f},
        ShapeCase{"Scale", Box({1, 1}),
                  [](GameObject& o) {
                      // The scale multiplies the half width: 5 - 4 * 0.5 = 3.
                      o.transform().SetLocalScale({4, 1, 1});
                  },
                  4.5f, 3},
        ShapeCase{"Rotation", Box({1, 1}),
                  [](GameObject& o) {
                      // Turned by 45 degrees, the unit box points a corner at the ray. Its half
                      // diagonal is 0.70711, so the hit is at about 4.293.
                      o.transform().SetLocalEulerAngles({0, 0, 45});
                  },
                  4.5f, 5 - 0.70711f},
        ShapeCase{"MovedObject", Box({1, 1}),
                  [](GameObject& o) {
                      o.transform().SetPosition({3, 0, 0});
                  },
                  4.5f, 2.5f},
        ShapeCase{"Disabled", Box({1, 1}),
                  [](GameObject& o) { Get<eng::BoxCollider2D>(o).SetEnabled(false); }, 4.5f, 1e9f}),
    [](const auto& info) { return std::string(info.param.name); });

// A collider on a child object, and what game code does to its object, its ancestors or its
// flags between two steps: each time the collider must end up where the change puts it.
struct FollowCase {
    const char* name;
    std::function<void(GameObject& holder, GameObject& shape, GameObject& other)> change;
    // The near side of a box one unit wide, so an unscaled shape is hit half a unit before its
    // centre.
    float hitAfter;
};

class ColliderFollows : public ::testing::TestWithParam<FollowCase> {};

TEST_P(ColliderFollows, TheNextStepSeesTheChange) {
    PhysicsScene s;
    GameObject& holder = s.Object("holder", {0, 0});
    // The position is local to the holder, which sits at the origin, so the shape starts at world
    // x = 5.
    GameObject& shape = s.Object("shape", {5, 0}, &holder);
    GameObject& other = s.Object("other", {-2, 0});
    shape.AddComponent<eng::BoxCollider2D>();
    s.scene.Build();
    s.Steps(2);
    ASSERT_NEAR(HitX(s), 4.5f, 1e-3f);
    GetParam().change(holder, shape, other);
    s.Steps(1);
    EXPECT_NEAR(HitX(s), GetParam().hitAfter, 1e-3f);
    // Further steps catch a collider that is put right once and then drifts back to an old pose.
    s.Steps(3);
    EXPECT_NEAR(HitX(s), GetParam().hitAfter, 1e-3f) << "and stays there";
}

INSTANTIATE_TEST_SUITE_P(
    Collider2D, ColliderFollows,
    ::testing::Values(FollowCase{"ParentMoved",
                                 [](GameObject& holder, GameObject&, GameObject&) {
                                     // The child keeps its local 5, so its centre is at 2 + 5 = 7
                                     // and its near side at 6.5.
                                     holder.transform().SetLocalPosition({2, 0, 0});
                                 },
                                 6.5f},
                      FollowCase{"ParentScaled",
                                 [](GameObject& holder, GameObject&, GameObject&) {
                                     // The parent's scale affects both distance and size: the
                                     // centre goes to 2.5 and the half width to 0.25, which gives
                                     // 2.25.
                                     holder.transform().SetLocalScale({0.5f, 1, 1});
                                 },
                                 2.25f},
                      FollowCase{"ReparentedInPlace",
                                 [](GameObject&, GameObject& shape, GameObject& other) {
                                     // The local 5 now counts from -2, so the centre is at 3 and
                                     // the near side at 2.5.
                                     shape.SetParent(
                                         &other, false);  // keeps its local place under the new one
                                 },
                                 2.5f},
                      FollowCase{"NewParentMovedAfterwards",
                                 [](GameObject&, GameObject& shape, GameObject& other) {
                                     // Here the world place is kept, so the local x becomes 7.
                                     // Moving the new parent to 1 then puts the centre at 8 and
                                     // the near side at 7.5.
                                     shape.SetParent(&other, true);
                                     other.transform().SetLocalPosition({1, 0, 0});
                                 },
                                 7.5f},
                      FollowCase{"MovedWhileInactive",
                                 [](GameObject& holder, GameObject& shape, GameObject&) {
                                     // The move happens while the holder is inactive, so the
                                     // collider must come back at the new place, not where it was
                                     // switched off.
                                     holder.SetActive(false);
                                     shape.transform().SetLocalPosition({8, 0, 0});
                                     holder.SetActive(true);
                                 },
                                 7.5f},
                      FollowCase{"ReEnabledAfterAMove",
                                 [](GameObject&, GameObject& shape, GameObject&) {
                                     auto& box = Get<eng::BoxCollider2D>(shape);
                                     // Same idea with the component's own flag: the box must
                                     // return at 3, with its near side at 2.5.
                                     box.SetEnabled(false);
                                     shape.transform().SetLocalPosition({3, 0, 0});
                                     box.SetEnabled(true);
                                 },
                                 2.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Collider2D, ADisabledColliderComesBackWhenEnabledAgain) {
    PhysicsScene s;
    GameObject& o = s.Object("shape", {5, 0});
    auto& box = o.AddComponent<eng::BoxCollider2D>();
    s.scene.Build();
    s.Steps(1);
    box.SetEnabled(false);
    s.Steps(2);
    // Any value this large stands for a miss. The assertion makes sure the collider was really
    // gone before it is enabled again.
    ASSERT_GT(HitX(s), 1e8f);
    box.SetEnabled(true);
    s.Steps(1);
    EXPECT_NEAR(HitX(s), 4.5f, 1e-3f);
}

// A ray straight down at x, from high above.
eng::RaycastHit2D Down(PhysicsScene& s, float x) {
    // Starting at y = 10 with length 30, the ray reaches down to y = -20, far below the short
    // falls in these tests.
    return s.world().Raycast({x, 10}, {0, -1}, 30);
}

TEST(Collider2D, ChildColliderIsAShapeOfTheAncestorBody) {
    PhysicsScene s;
    GameObject& player = s.Object("player", {0, 0});
    player.AddComponent<eng::Rigidbody2D>();
    GameObject& sword = s.Object("sword", {2, 0}, &player);
    sword.AddComponent<eng::BoxCollider2D>().size = {1, 1};
    s.scene.Build();
    s.Steps(10);

    const float bodyY = PositionOf(player).y;
    // Ten steps of free fall give about -0.216, so this confirms that the body moved before the
    // shape is compared with it.
    ASSERT_LT(bodyY, -0.2f);
    ASSERT_TRUE(Down(s, 2));
    EXPECT_NEAR(Down(s, 2).point.y, bodyY + 0.5f, 1e-3f) << "the shape moves with the body";
    EXPECT_EQ(Down(s, 2).collider.get(), sword.GetComponent<eng::BoxCollider2D>());

    // No step follows, so the rays below also check that a child's move reaches queries at once.
    // The old place must be empty and the body must not have moved.
    sword.transform().SetLocalPosition({4, 0, 0});  // the thrust moves the child alone
    EXPECT_FALSE(Down(s, 2));
    EXPECT_TRUE(Down(s, 4));
    EXPECT_NEAR(PositionOf(player).y, bodyY, 1e-6f);
}

TEST(Collider2D, RigidbodyAddedAfterTheColliderCarriesIt) {
    PhysicsScene s;
    GameObject& o = s.Object("late", {0, 0});
    o.AddComponent<eng::BoxCollider2D>();
    s.scene.Build();
    s.Steps(1);
    // By now the collider has been through a step without a body, so it has to be handed over to
    // the new one.
    o.AddComponent<eng::Rigidbody2D>();
    s.Steps(10);
    ASSERT_LT(PositionOf(o).y, -0.2f);
    EXPECT_NEAR(Down(s, 0).point.y, PositionOf(o).y + 0.5f, 1e-3f);
}

TEST(Collider2D, ReparentedColliderFollowsItsNewBody) {
    PhysicsScene s;
    GameObject& body = s.Object("body", {0, 0});
    body.AddComponent<eng::Rigidbody2D>();
    GameObject& loose = s.Object("loose", {3, 0});
    loose.AddComponent<eng::BoxCollider2D>();
    s.scene.Build();
    s.Steps(1);
    loose.SetParent(&body);
    // Measured after the reparenting, so the check is only that the two fall together, whatever
    // height difference they start with.
    const float gap = PositionOf(loose).y - PositionOf(body).y;
    s.Steps(10);
    ASSERT_LT(PositionOf(body).y, -0.2f);
    EXPECT_NEAR(PositionOf(loose).y - PositionOf(body).y, gap, 1e-5f);
    EXPECT_NEAR(Down(s, 3).point.y, PositionOf(loose).y + 0.5f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
