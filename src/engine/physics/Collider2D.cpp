#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

void Collider2D::Reflect(FieldWriter& out) const {
    out.Add("isTrigger", isTrigger);
    out.Add("enabled", enabled());
    out.Add("offset", offset);
}

void Collider2D::Attached() {
    scene().System<PhysicsWorld>().Add(*this);
}

void Collider2D::Detached() {
    if (auto* world = scene().FindSystem<PhysicsWorld>())
        world->Remove(*this);
}

}  // namespace eng
