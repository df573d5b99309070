/*
 * Checks when touching colliders, one of them a trigger, tell their objects that contact has
 * begun, and how often. A test builds objects in a PhysicsScene, gives them a component that logs
 * the names it hears, calls Build, then usually moves them by their transforms and compares the
 * logs after a few steps. Three parameterized suites share one two-object fixture and vary the
 * body type, the way a side is switched off, and what happens between a step and its delivery. The
 * last test uses Box2D alone and pins down a property of static fixtures.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "engine/physics/PhysicsScene.h"

namespace physics_test {
namespace {

using eng::BoxCollider2D;
using eng::GameObject;
using eng::RigidbodyType2D;
using eng::Vec2;

// Records the trigger contacts its object receives; may deactivate what it touches.
class TriggerLog final : public eng::Component {
    QUILL_COMPONENT(TriggerLog)

    std::vector<std::string> touched;
    // Set by a test before the step. The name is logged first, so the contact that causes the
    // deactivation still shows in this log.
    bool deactivateOther = false;

    // Appends a copy of the other object's name, so the log can be read after that object is
    // destroyed. A repeated begin adds a second entry, which is how the tests count contacts.
    void OnTriggerEnter2D(eng::Collider2D& other) override {
        touched.push_back(other.gameObject().name);
        if (deactivateOther)
            other.gameObject().SetActive(false);
    }
};

using Names = std::vector<std::string>;

// Returns a copy that callers may sort. The component is dereferenced unchecked, so the object
// must carry a TriggerLog.
Names Log(const GameObject& o) {
    return o.GetComponent<TriggerLog>()->touched;
}

// A player and a hazard, far apart, each a unit box with a log.
struct Pair {
    // Declared first because members are initialized in order and those below create their objects
    // in it. For the same reason holder comes before hazard, which becomes its child.
    PhysicsScene s;
    // The parent sits at the origin, so hazard's position is the same relative to it and in the
    // world.
    GameObject& holder = s.Object("holder", {0, 0});
    GameObject& player = Make("player", {0, 0}, nullptr);
    GameObject& hazard = Make("hazard", {10, 0}, &holder);

    // Runs while Pair is still being constructed, so it may use only s, which is complete by then.
    GameObject& Make(const char* name, Vec2 at, GameObject* parent) {
        GameObject& o = s.Object(name, at, parent);
        o.AddComponent<BoxCollider2D>();
        o.AddComponent<TriggerLog>();
        return o;
    }
    BoxCollider2D& Collider(GameObject& o) { return *o.GetComponent<BoxCollider2D>(); }
    void Place(GameObject& o, Vec2 at) { o.transform().SetPosition({at.x, at.y, 0}); }
};

// One way of equipping the objects. The name becomes part of the test's name, so GoogleTest needs
// it unique and made of letters and digits.
struct BodyCase {
    const char* name;
    std::function<void(GameObject&)> setUp;  // applied to both sides
};

class TriggerBegins : public ::testing::TestWithParam<BodyCase> {};

// Takes the pair through apart, overlapping, apart and overlapping again, with hazard as the mover
// first and player second. Unit boxes overlap when their centres are less than 1 apart on both
// axes: (0, 0) and (0.5, 0.5) do, (0, 0) and (0.5, 3) do not, (0.5, 2.5) and (0.5, 3) do.
TEST_P(TriggerBegins, OncePerOverlapOfObjectsMovedByTheirTransforms) {
    Pair p;
    GetParam().setUp(p.player);
    GetParam().setUp(p.hazard);
    p.Collider(p.hazard).isTrigger = true;
    p.s.scene.Build();
    p.s.Steps(2);
    EXPECT_EQ(Log(p.player), Names{});

    p.Place(p.hazard, {0.5f, 0.5f});
    p.s.Steps(1);
    EXPECT_EQ(Log(p.player), Names{"hazard"});
    EXPECT_EQ(Log(p.hazard), Names{"player"}) << "both sides hear of it";
    p.s.Steps(5);
    EXPECT_EQ(Log(p.player).size(), 1u) << "a lasting overlap begins once";

    // The contact has to end first: an overlap that lasted would not begin again, and the logs
    // would stay at one entry.
    p.Place(p.hazard, {0.5f, 3});
    p.s.Steps(2);
    p.Place(p.player, {0.5f, 2.5f});  // the player moves onto it this time
    p.s.Steps(1);
    // The outer parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(Log(p.player), (Names{"hazard", "hazard"}));
    EXPECT_EQ(Log(p.hazard), (Names{"player", "player"}));
}

void Kinematic(GameObject& o) {
    o.AddComponent<eng::Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
}
void StaticBody(GameObject& o) {
    o.AddComponent<eng::Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
}
// Without gravity the dynamic body stays where the test puts it, instead of falling out of the
// overlaps the test relies on.
void Weightless(GameObject& o) {
    o.AddComponent<eng::Rigidbody2D>().gravityScale = 0;
}

INSTANTIATE_TEST_SUITE_P(Triggers, TriggerBegins,
                         ::testing::Values(BodyCase{"PlainColliders", [](GameObject&) {}},
                                           BodyCase{"KinematicBodies", Kinematic},
                                           BodyCase{"StaticBodies", StaticBody},
                                           BodyCase{"WeightlessDynamicBodies", Weightless}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OffCase {
    const char* name;
    // Switches one side off and on again, or puts it out of reach and back through a field:
    // tuning fields are plain members, changed at will while the colliders are at rest.
    std::function<void(Pair&, bool on)> turn;
    // Two cases use x = 1.5 instead, out of reach of a plain unit box: that one spans 1 to 2,
    // while the player ends at 0.5.
    Vec2 hazardAt{0.5f, 0};  // where the hazard rests, touching the player while on
};

class TriggerSideOff : public ::testing::TestWithParam<OffCase> {};

// The side is turned off before hazard moves into place, so an early begin would show in the logs.
// After the first begin, hazard is not moved again: switching off for a step and on again is
// enough for the second.
TEST_P(TriggerSideOff, NothingBeginsUntilItIsBack) {
    Pair p;
    p.Collider(p.hazard).isTrigger = true;
    p.s.scene.Build();
    GetParam().turn(p, false);
    p.Place(p.hazard, GetParam().hazardAt);
    p.s.Steps(3);
    EXPECT_EQ(Log(p.player), Names{});
    EXPECT_EQ(Log(p.hazard), Names{});

    GetParam().turn(p, true);
    p.s.Steps(1);
    EXPECT_EQ(Log(p.player), Names{"hazard"});
    EXPECT_EQ(Log(p.hazard), Names{"player"});

    GetParam().turn(p, false);
    p.s.Steps(1);
    GetParam().turn(p, true);
    p.s.Steps(1);
    EXPECT_EQ(Log(p.player).size(), 2u) << "leaving and coming back while overlapping begins anew";
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, TriggerSideOff,
    ::testing::Values(
        OffCase{"InactiveTrigger", [](Pair& p, bool on) { p.hazard.SetActive(on); }},
        OffCase{"InactiveParent", [](Pair& p, bool on) { p.holder.SetActive(on); }},
        OffCase{"InactiveOtherSide", [](Pair& p, bool on) { p.player.SetActive(on); }},
        OffCase{"DisabledTrigger", [](Pair& p, bool on) { p.Collider(p.hazard).SetEnabled(on); }},
        OffCase{"DisabledOtherSide", [](Pair& p, bool on) { p.Collider(p.player).SetEnabled(on); }},
        OffCase{"SolidTrigger", [](Pair& p, bool on) { p.Collider(p.hazard).isTrigger = on; }},
        OffCase{"OffsetAway",
                [](Pair& p, bool on) {
                    // With the offset the centre is at 1.5 - 0.8 = 0.7 and the box spans 0.2 to
                    // 1.2, overlapping the player by 0.3. Without it the box starts at 1, half a
                    // unit away.
                    p.Collider(p.hazard).offset = on ? Vec2{-0.8f, 0} : Vec2{};
                },
                {1.5f, 0}},
        OffCase{"SmallerBox",
                [](Pair& p, bool on) {
                    // Width 2 around 1.5 spans 0.5 to 2.5 and just meets the player's edge at 0.5,
                    // which is expected to count as touching. Width 1 leaves a gap of 0.5.
                    p.Collider(p.hazard).size = on ? Vec2{2, 1} : Vec2{1, 1};
                },
                {1.5f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LateCase {
    const char* name;
    std::function<void(Pair&)> between;  // after the step, before delivery
};

class TriggerDelivery : public ::testing::TestWithParam<LateCase> {};

// Step and DeliverTriggers are called separately so that a change can land between them, once the
// overlap has been stepped but before anyone is told.
TEST_P(TriggerDelivery, RechecksBothSidesBeforeCalling) {
    Pair p;
    p.Collider(p.hazard).isTrigger = true;
    p.s.scene.Build();
    p.Place(p.hazard, {0.5f, 0});
    p.s.world().Step(kStep);
    GetParam().between(p);
    p.s.world().DeliverTriggers();
    EXPECT_EQ(Log(p.player), Names{});
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, TriggerDelivery,
    ::testing::Values(LateCase{"Deactivated", [](Pair& p) { p.hazard.SetActive(false); }},
                      LateCase{"ColliderDisabled",
                               [](Pair& p) { p.Collider(p.hazard).SetEnabled(false); }},
                      LateCase{"Destroyed", [](Pair& p) { p.s.scene.Destroy(p.hazard); }},
                      LateCase{"DestroyedAndFreed",
                               [](Pair& p) {
                                   p.s.scene.Destroy(p.hazard);
                                   // The reference p.hazard must not be used after this, and the
                                   // test reads only the player's log.
                                   p.s.scene.FlushDestroys();
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// The centres start about 1.13 apart and are about 0.85 apart after the move to (0.6, 0.6), so the
// first begin comes from the circles themselves and not from their boxes.
TEST(Triggers, PairsAtRestKeepTheirAnswerUntilOneMoves) {
    PhysicsScene s;
    GameObject& a = s.Object("a", {0, 0});
    a.AddComponent<eng::CircleCollider2D>().isTrigger = true;
    a.AddComponent<TriggerLog>();
    GameObject& b = s.Object("b", {0.8f, 0.8f});  // bounding boxes meet, circles do not
    b.AddComponent<eng::CircleCollider2D>();
    b.AddComponent<TriggerLog>();
    s.scene.Build();
    s.Steps(2);
    EXPECT_EQ(Log(a), Names{});

    b.transform().SetPosition({0.6f, 0.6f, 0});
    s.Steps(1);
    EXPECT_EQ(Log(a), Names{"b"});
    // Rests one step, then two, before each nudge, so that a kept answer is tried over different
    // lengths of rest. The nudges take b from x = 0.6 to 0.56, closer to a, so the overlap lasts
    // and no second begin may appear.
    for (int rest = 1; rest <= 2; ++rest) {
        s.Steps(rest);
        b.transform().Translate({-0.02f, 0, 0});  // still overlapping
        s.Steps(1);
        EXPECT_EQ(Log(a), Names{"b"}) << "after resting " << rest;
    }
}

// A crowd of overlapping triggers, each touching its eight neighbours: every contact begins once
// while they all shift a little and stay overlapping, and again once after one leaves and comes
// back.
TEST(Triggers, ACrowdRemembersEachOfItsManyContacts) {
    PhysicsScene s;
    constexpr int kSide = 6;
    // Neighbours overlap by 0.1, while objects two places apart are 1.8 apart and leave a gap of
    // 0.8.
    constexpr float kSpacing = 0.9f;  // unit boxes: neighbours, diagonals too, overlap
    std::vector<GameObject*> crowd;
    auto name = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            GameObject& o = s.Object(name(x, y).c_str(), {x * kSpacing, y * kSpacing});
            o.AddComponent<BoxCollider2D>().isTrigger = true;
            o.AddComponent<TriggerLog>();
            crowd.push_back(&o);
        }
    // Lists the names expected around one place, leaving out the place itself and anything beyond
    // the edge: a corner gets 3, another edge place 5, an inner one 8. Sorting both this and the
    // logs makes the comparison independent of delivery order.
    auto neighbours = [&](int x, int y) {
        Names out;
        for (int ny = y - 1; ny <= y + 1; ++ny)
            for (int nx = x - 1; nx <= x + 1; ++nx)
                if ((nx != x || ny != y) && nx >= 0 && ny >= 0 && nx < kSide && ny < kSide)
                    out.push_back(name(nx, ny));
        std::sort(out.begin(), out.end());
        return out;
    };
    auto sortedLog = [](const GameObject& o) {
        Names log = Log(o);
        std::sort(log.begin(), log.end());
        return log;
    };
    s.scene.Build();
    // All objects move by the same amount, left on even steps and right on odd ones, so the
    // distances between neighbours hold and the crowd ends about where it began.
    for (int step = 0; step < 6; ++step) {
        for (GameObject* o : crowd)
            o->transform().Translate({step % 2 ? 0.01f : -0.01f, 0, 0});
        s.Steps(1);
    }
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            EXPECT_EQ(sortedLog(*crowd[y * kSide + x]), neighbours(x, y)) << name(x, y);

    // Rows are stored one after another, so index 2 * 6 + 3 = 15 is the object at x = 3, y = 2, an
    // inner place with eight neighbours.
    GameObject& wanderer = *crowd[2 * kSide + 3];
    wanderer.transform().SetPosition({50, 50, 0});
    s.Steps(1);
    wanderer.transform().SetPosition({3 * kSpacing, 2 * kSpacing, 0});
    s.Steps(2);
    // Doubling each entry in place keeps the list sorted. It holds 16 names: eight begins from
    // before the trip and eight from the return.
    Names twice;
    for (const std::string& n : neighbours(3, 2)) {
        twice.push_back(n);
        twice.push_back(n);
    }
    EXPECT_EQ(sortedLog(wanderer), twice);
    EXPECT_EQ(sortedLog(*crowd[0]), neighbours(0, 0));  // far from the wanderer: nothing new
}

// Colliders leaving the world shift the places of later ones in the pass: the contacts of those
// at rest stay as they were, and they still begin anew after moving away and back.
TEST(Triggers, ContactsAtRestOutliveAnEarlierColliderDestroyed) {
    PhysicsScene s;
    auto make = [&](const char* name, Vec2 at) -> GameObject& {
        GameObject& o = s.Object(name, at);
        o.AddComponent<BoxCollider2D>().isTrigger = true;
        o.AddComponent<TriggerLog>();
        return o;
    };
    // All three boxes overlap one another, their centres differing by at most 0.6 in x and 0.2 in
    // y. The one to be destroyed is made before the others, so it is their places that shift.
    GameObject& first = make("first", {0.5f, 0});
    GameObject& gem = make("gem", {0, 0});
    GameObject& player = make("player", {0.6f, 0.2f});
    s.scene.Build();
    s.Steps(2);
    EXPECT_EQ(Log(player), (Names{"gem", "first"}));

    s.scene.Destroy(first);
    s.scene.FlushDestroys();
    s.Steps(3);
    EXPECT_EQ(Log(player), (Names{"gem", "first"})) << "nothing begins again at rest";
    player.transform().SetPosition({5, 0, 0});
    s.Steps(1);
    player.transform().SetPosition({0.6f, 0.2f, 0});
    s.Steps(1);
    // Only gem is left to touch, so the return adds one entry here and one to gem's log.
    EXPECT_EQ(Log(player), (Names{"gem", "first", "gem"}));
    EXPECT_EQ(Log(gem), (Names{"first", "player", "player"}));
}

// A rigid body switched off takes its colliders out of the world; back on where it was, its
// contacts begin anew like those of any collider that comes back.
TEST(Triggers, ABodySwitchedOffAndOnAtRestBeginsAnew) {
    Pair p;
    p.Collider(p.hazard).isTrigger = true;
    // Only this body is switched below; the player's collider stays enabled and neither object
    // moves.
    auto& body = p.player.AddComponent<eng::Rigidbody2D>();
    body.SetBodyType(RigidbodyType2D::Kinematic);
    p.s.scene.Build();
    p.Place(p.hazard, {0.5f, 0});
    p.s.Steps(2);
    EXPECT_EQ(Log(p.player), Names{"hazard"});

    body.SetEnabled(false);
    p.s.Steps(2);
    EXPECT_EQ(Log(p.player), Names{"hazard"});
    body.SetEnabled(true);
    p.s.Steps(2);
    EXPECT_EQ(Log(p.player), (Names{"hazard", "hazard"}));
}

// The box starts above the gem and has to pass y = -1 to end below -3, so it goes right through
// the circle. However many steps that takes, each log gets one entry.
TEST(Triggers, BodyFallingThroughAPickupTouchesItOnce) {
    PhysicsScene s;
    GameObject& player = s.Object("player", {0, 0});
    player.AddComponent<eng::Rigidbody2D>();
    player.AddComponent<BoxCollider2D>().size = {0.5f, 0.5f};
    player.AddComponent<TriggerLog>();
    GameObject& gem = s.Object("gem", {0, -1});
    gem.AddComponent<eng::CircleCollider2D>().isTrigger = true;
    gem.AddComponent<TriggerLog>();
    s.scene.Build();
    s.Steps(40);
    ASSERT_LT(PositionOf(player).y, -3) << "a trigger does not stop the body";
    EXPECT_EQ(Log(player), Names{"gem"});
    EXPECT_EQ(Log(gem), Names{"player"});
}

// This relies on the player's handler running first: it logs hazard and deactivates it, and the
// call still due to hazard is dropped. Had hazard been called first, its log would hold the
// player.
TEST(Triggers, AHandlerThatDeactivatesTheOtherSideEndsItsDelivery) {
    Pair p;
    p.Collider(p.player).isTrigger = true;
    p.player.GetComponent<TriggerLog>()->deactivateOther = true;  // a pickup
    p.s.scene.Build();
    p.Place(p.hazard, {0.5f, 0});
    p.s.Steps(1);
    EXPECT_EQ(Log(p.player), Names{"hazard"});
    EXPECT_EQ(Log(p.hazard), Names{}) << "an inactive object hears of no contact";
}

TEST(Triggers, OnlyEnabledComponentsAreCalled) {
    Pair p;
    p.Collider(p.hazard).isTrigger = true;
    // A second log on the same object. Log reads just one component, so this one is checked
    // through its reference.
    auto& off = p.player.AddComponent<TriggerLog>();
    off.SetEnabled(false);
    p.s.scene.Build();
    p.Place(p.hazard, {0.5f, 0});
    p.s.Steps(1);
    EXPECT_EQ(Log(p.player), Names{"hazard"});
    EXPECT_TRUE(off.touched.empty());
}

TEST(Triggers, ContactsReachTheColliderObjectNeverItsOwnBody) {
    PhysicsScene s;
    GameObject& player = s.Object("player", {0, 0});
    auto& rb = player.AddComponent<eng::Rigidbody2D>();
    rb.gravityScale = 0;
    player.AddComponent<BoxCollider2D>();
    player.AddComponent<TriggerLog>();
    GameObject& sword = s.Object("sword", {1.5f, 0}, &player);
    auto& blade = sword.AddComponent<BoxCollider2D>();
    // Centred at x = 1.5, the blade spans 0.25 to 2.75: it covers the last 0.25 of the player's
    // box and reaches past the bat's centre at 2.5.
    blade.size = {2.5f, 0.5f};  // overlaps the player's own box
    blade.isTrigger = true;
    sword.AddComponent<TriggerLog>();
    GameObject& bat = s.Object("bat", {2.5f, 0});
    bat.AddComponent<eng::CircleCollider2D>().isTrigger = true;
    bat.AddComponent<TriggerLog>();
    s.scene.Build();
    s.Steps(1);
    EXPECT_EQ(Log(sword), Names{"bat"});
    EXPECT_EQ(Log(bat), Names{"sword"});
    EXPECT_EQ(Log(player), Names{}) << "the player's box touches only its own sword";
}

TEST(Triggers, NeedATriggerOnOneSide) {
    Pair p;
    p.s.scene.Build();
    p.Place(p.hazard, {0.5f, 0});
    p.s.Steps(1);
    EXPECT_EQ(Log(p.player), Names{}) << "two solid shapes are not a trigger contact";

    // The flags change while the boxes already overlap, so this contact begins without any
    // movement.
    p.Collider(p.player).isTrigger = true;
    p.Collider(p.hazard).isTrigger = true;
    p.s.Steps(1);
    EXPECT_EQ(Log(p.player), Names{"hazard"}) << "two triggers are";
}

// The trigger pass takes a static body's box from its fixture instead of computing it again; that
// holds only while Box2D keeps that box exact (not fattened, not swept) wherever the body is put.
TEST(Triggers, StaticFixturesKeepTheirExactBoxes) {
    b2World world({0, -9.81f});
    b2BodyDef def;
    def.position = {1, 2};
    def.angle = 0.3f;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    // Both shapes lie off the body's origin and the box is turned as well, so a kept box that
    // missed part of the transform would differ.
    box.SetAsBox(0.4f, 0.2f, {0.1f, -0.3f}, 0.2f);
    b2CircleShape circle;
    circle.m_p = {0.5f, 0.25f};
    circle.m_radius = 0.3f;
    b2FixtureDef fixtureDef;
    fixtureDef.isSensor = true;
    fixtureDef.shape = &box;
    b2Fixture* boxFixture = body->CreateFixture(&fixtureDef);
    // Box2D clones the shape in CreateFixture, so the same definition can be pointed at the circle
    // next.
    fixtureDef.shape = &circle;
    b2Fixture* circleFixture = body->CreateFixture(&fixtureDef);
    // Compares the box a fixture stores with one computed afresh from its shape and the body's
    // transform. There is no tolerance, because any margin at all would mean the box is not exact.
    // Polygons and circles have a single child, hence index 0.
    auto expectExact = [&](const char* after) {
        for (b2Fixture* f : {boxFixture, circleFixture}) {
            b2AABB exact;
            f->GetShape()->ComputeAABB(&exact, body->GetTransform(), 0);
            const b2AABB kept = f->GetAABB(0);
            EXPECT_EQ(kept.lowerBound.x, exact.lowerBound.x) << after;
            EXPECT_EQ(kept.lowerBound.y, exact.lowerBound.y) << after;
            EXPECT_EQ(kept.upperBound.x, exact.upperBound.x) << after;
            EXPECT_EQ(kept.upperBound.y, exact.upperBound.y) << after;
        }
    };
    expectExact("made");
    world.Step(kStep, 8, 3);
    body->SetTransform({1.05f, 2.02f}, 0.35f);  // inside the fattened box
    // No step has run since the move, so SetTransform alone must have refreshed the box.
    expectExact("nudged");
    body->SetTransform({-7, 3}, 2.5f);
    world.Step(kStep, 8, 3);
    expectExact("teleported and stepped");
    body->SetEnabled(false);
    // A disabled body has no proxies in the broad phase, so the box has to be built from the new
    // pose on enabling.
    body->SetTransform({4, -1}, -1);
    body->SetEnabled(true);
    expectExact("enabled again elsewhere");
    // While a dynamic body moves, its stored box covers the sweep from the old pose to the new.
    // Turning it static has to shrink the box to the final pose.
    body->SetType(b2_dynamicBody);
    body->SetLinearVelocity({3, 1});
    body->SetAngularVelocity(2);
    world.Step(kStep, 8, 3);
    body->SetType(b2_staticBody);
    expectExact("made static after moving");
}

}  // namespace
}  // namespace physics_test
