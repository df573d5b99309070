#pragma once
// The 2D physics of one scene: a Box2D world in metres with gravity (0, -9.81) that carries the
// scene's rigid bodies, colliders and distance joints, our own trigger contacts, and the ray cast
// and overlap queries. The frame loop calls Step and then DeliverTriggers for each fixed step.
//
// Game code changes physics only through components and transforms, never from inside Box2D:
// every change is picked up at the start of the next step (or query), outside any callback.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/Scene.h"

class b2World;

namespace eng {

class ColliderShape;
class DistanceJoint2D;
class GameObject;
class Rigidbody2D;
class TriggerOverlaps;

class PhysicsWorld final : public SceneSystem {
  public:
    static constexpr Vec2 kGravity{0, -9.81f};
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr int kAllLayers = -1;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One step of dt seconds: bodies whose transforms game code moved are teleported there (and
    // colliders reshaped, joints made or released), Box2D steps, moving bodies write their poses
    // back into their transforms, and the trigger pairs that began to overlap are queued.
    void Step(float dt);
    // Calls OnTriggerEnter2D(other) on every enabled component of each side's object for the pairs
    // queued since the last delivery, as long as both colliders are still alive, active and
    // enabled (checked before every call, since a handler may deactivate either side).
    void DeliverTriggers();

    // The closest collider along the ray whose object's layer is in layerMask (bit 1 << layer);
    // triggers count. A ray that starts inside a shape does not hit that shape. A zero direction
    // or a length of 0 or less hits nothing.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask = kAllLayers);
    // A collider (the earliest made, if several) on the mask's layers that contains the point or
    // overlaps the circle; nullptr if none.
    Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);
    Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask = kAllLayers);

  private:
    friend class Collider2D;
    friend class DistanceJoint2D;
    friend class Rigidbody2D;

    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(DistanceJoint2D& joint);
    void Remove(DistanceJoint2D& joint);
    // The collider is synced at the next step: its object came or went, or moved.
    void SyncDue(Collider2D& collider);
    // Marks the colliders on the object and below it (as far as any are) as due.
    void MovedWithin(GameObject& object);

    // Brings Box2D in line with the components and transforms.
    void Sync();
    void SyncBody(Rigidbody2D& body);
    void SyncCollider(Collider2D& collider);
    void SyncJoint(DistanceJoint2D& joint);
    void WriteBack();
    Rigidbody2D* CarrierOf(GameObject& object) const;
    void ReleaseShape(Collider2D& collider);
    void ReleaseJoint(DistanceJoint2D& joint);
    template <class Accept>
    Collider2D* FirstOverlap(Vec2 lower, Vec2 upper, int layerMask, const Accept& accept);

    Scene* scene_;
    std::unique_ptr<b2World> world_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;  // by id
    // Colliders whose object moved, came or went since the last sync; the others are left alone.
    std::vector<Collider2D*> due_;
    std::vector<DistanceJoint2D*> joints_;
    std::uint32_t nextColliderId_ = 1;
    bool hostsDirty_ = false;  // a rigid body came or went: colliders look for theirs again
    ColliderOutline outline_;  // scratch
    std::unique_ptr<TriggerOverlaps> overlaps_;
    std::vector<std::pair<Collider2D*, Collider2D*>> began_;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> queued_;
    // DeliverTriggers' buffers, kept so that a steady frame allocates nothing; room for the
    // components of a busy object from the start.
    static constexpr size_t kReservedTargets = 16;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> delivering_;
    std::vector<Ref<Component>> targets_;
    std::unique_ptr<ColliderShape> shape_;  // scratch of SyncCollider
};

}  // namespace eng
