/*
 * Shared fixture for the physics tests: it owns the services and a scene, places objects in it and
 * advances the world by fixed steps. Tests add components, call `scene.Build()` themselves, then
 * `Steps`.
 */
#pragma once
// A scene with its physics world, stepped by hand the way the frame loop does.
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Services.h"
#include "engine/scene/Scene.h"
#include "support/FixedStep.h"

namespace physics_test {

using testing_support::kStep;
// A magnitude: expectations put the minus sign in front for a downward pull.
constexpr float kGravity = 9.81f;

struct PhysicsScene {
    eng::Services services;
    // Declared after `services`, which it is constructed from, so it is also destroyed first.
    eng::Scene scene{services, 1, "physics"};

    eng::PhysicsWorld& world() { return scene.System<eng::PhysicsWorld>(); }

    eng::GameObject& Object(const std::string& name, eng::Vec2 position,
                            eng::GameObject* parent = nullptr) {
        eng::GameObject& o = scene.CreateObject(name, parent);
        o.transform().SetLocalPosition({position.x, position.y, 0});
        return o;
    }

    // Triggers are delivered after each step, not once at the end, so a later step runs with the
    // effects of the earlier one's callbacks.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            world().Step(kStep);
            world().DeliverTriggers();
        }
    }
};

inline eng::Vec2 PositionOf(const eng::GameObject& o) {
    return o.transform().position().xy();
}

}  // namespace physics_test
