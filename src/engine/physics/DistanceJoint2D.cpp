/*
 * Exposes the joint's settings and registers it with the scene's physics world from attach to
 * detach; no Box2D joint is made here.
 */
#include "engine/physics/DistanceJoint2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

void DistanceJoint2D::Describe(Schema<DistanceJoint2D>& s) {
    s.Field("connectedAnchor", &DistanceJoint2D::connectedAnchor);
    s.Field("distance", &DistanceJoint2D::distance);
    s.Field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly);
    s.Field("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance);
}

void DistanceJoint2D::Attached() {
    scene().System<PhysicsWorld>().Add(*this);
}

void DistanceJoint2D::Detached() {
    // Unlike System in Attached, this lookup may give null, and then there is nothing to remove.
    if (auto* world = scene().FindSystem<PhysicsWorld>())
        world->Remove(*this);
}

}  // namespace eng
