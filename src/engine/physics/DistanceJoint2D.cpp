/*
 * Lists the joint's fields for the writer and signs it up with the scene's PhysicsWorld. Attaching
 * builds nothing in Box2D: the joint is made by a later Sync and released by Remove.
 */
#include "engine/physics/DistanceJoint2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

void DistanceJoint2D::Reflect(FieldWriter& out) const {
    out.Add("enabled", enabled());
    out.Add("connectedAnchor", connectedAnchor);
    out.Add("distance", distance);
    out.Add("maxDistanceOnly", maxDistanceOnly);
    out.Add("autoConfigureDistance", autoConfigureDistance);
}

void DistanceJoint2D::Attached() {
    scene().System<PhysicsWorld>().Add(*this);
}

void DistanceJoint2D::Detached() {
    if (auto* world = scene().FindSystem<PhysicsWorld>())
        world->Remove(*this);
}

}  // namespace eng
