/*
 * Puts five physics components on one object, gives them known values, and reads each back as JSON
 * through its own schema. The scene is built after the fields are set, and the velocity is given
 * to the body after that.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsScene.h"

namespace physics_test {
namespace {

using eng::Json;

// Pairs a component, borrowed from the object that owns it, with the JSON it should show.
struct Inspected {
    const eng::Component* component;
    Json expected;  // every listed field, under its inspection name
};

TEST(PhysicsReflect, ComponentsShowTheirFieldsUnderTheGameNames) {
    PhysicsScene s;
    eng::GameObject& o = s.Object("player", {0, 0});
    auto& rb = o.AddComponent<eng::Rigidbody2D>();
    rb.gravityScale = 3;
    rb.mass = 2;
    auto& box = o.AddComponent<eng::BoxCollider2D>();
    box.size = {2, 1};
    box.isTrigger = true;
    auto& circle = o.AddComponent<eng::CircleCollider2D>();
    circle.radius = 0.25f;
    circle.offset = {0, 1};
    // Disabled so that "enabled" is seen to report false too; the box stays enabled.
    circle.SetEnabled(false);
    auto& polygon = o.AddComponent<eng::PolygonCollider2D>();
    polygon.points = {{0, 0}, {1, 0}, {0, 1}};
    auto& joint = o.AddComponent<eng::DistanceJoint2D>();
    joint.connectedAnchor = {1, 2};
    joint.distance = 4;
    joint.SetEnabled(false);
    s.scene.Build();
    rb.SetVelocity({3, 4});

    const Inspected cases[] = {
        {&rb,
         {{"velocity", {3, 4}},
          {"gravityScale", 3},
          {"isKinematic", false},
          {"mass", 2},
          {"awake", true}}},
        {&box, {{"isTrigger", true}, {"enabled", true}, {"offset", {0, 0}}, {"size", {2, 1}}}},
        {&circle, {{"isTrigger", false}, {"enabled", false}, {"offset", {0, 1}}, {"radius", 0.25}}},
        {&polygon, {{"points", {{0, 0}, {1, 0}, {0, 1}}}}},
        {&joint, {{"enabled", false}, {"connectedAnchor", {1, 2}}, {"distance", 4}}},
    };
    for (const Inspected& c : cases) {
        // Goes through the base class, so the component itself supplies the schema that matches
        // its type.
        const eng::Json fields = c.component->schema().Show(*c.component);
        // Walks the expected names, so a field that is shown but not listed doesn't fail the test.
        for (const auto& [name, value] : c.expected.items())
            EXPECT_EQ(fields[name], value) << c.component->TypeName() << "." << name;
    }
}

}  // namespace
}  // namespace physics_test
