/*
 * Keeps a collider registered with its scene's physics world while attached; enabling, disabling
 * and watched moves only mark it due for the next sync.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

void Collider2D::Attached() {
    world_ = &scene().System<PhysicsWorld>();
    world_->Add(*this);
    // Balanced by the -1 in Detached; the two must stay paired.
    gameObject().AddWatcher(1);
}

void Collider2D::Detached() {
    gameObject().AddWatcher(-1);
    // Looked up afresh instead of through world_, so removal is skipped when the scene has no
    // physics world.
    if (auto* world = scene().FindSystem<PhysicsWorld>())
        world->Remove(*this);
    world_ = nullptr;
}

void Collider2D::OnEnable() {
    if (world_)
        world_->SyncDue(*this);
}

void Collider2D::WatchedMove() {
    if (world_)
        world_->SyncDue(*this);
}

void Collider2D::OnDisable() {
    if (world_)
        world_->SyncDue(*this);
}

}  // namespace eng
