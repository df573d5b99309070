#pragma once
// Base of the 2D colliders. A collider is a shape of the nearest Rigidbody2D on its object or its
// ancestors; without one it has a static body of its own that follows its object's transform.
// Shapes take the object's lossy scale. A trigger collider has no physical response: it reports
// the colliders it begins to overlap through OnTriggerEnter2D on both sides' objects.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PoseStamp.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;

namespace eng {

class PhysicsWorld;
class Rigidbody2D;

// A collider's shape in its object's own space, before the object's scale, offset included.
struct ColliderOutline {
    bool circle = false;
    Vec2 center;               // circle
    float radius = 0;          // circle
    std::vector<Vec2> points;  // polygon corners
};

class Collider2D : public Component {
  public:
    // Read at every physics step; a change reshapes the collider there.
    bool isTrigger = false;
    Vec2 offset;

    // The fields every collider has, first in each collider type's schema.
    template <class T>
    static void Describe(Schema<T>& s) {
        s.Field("isTrigger", &Collider2D::isTrigger);
        s.Field("offset", &Collider2D::offset);
    }
    void Attached() override;
    void Detached() override;
    // Coming or going with its object or its enabled flag: synced at the next step.
    void OnEnable() override;
    void OnDisable() override;
    void WatchedMove() override;

  protected:
    Collider2D() = default;
    // The outline from the current fields; remembers them as the ones built.
    virtual void BuildOutline(ColliderOutline& out) = 0;
    // Whether the fields of the outline differ from those of the last BuildOutline.
    virtual bool OutlineChanged() const = 0;

  private:
    friend class PhysicsWorld;
    friend class TriggerOverlaps;

    std::uint32_t id_ = 0;           // unique within the world, names the collider in pairs
    bool syncDue_ = false;           // in the world's list of colliders to sync
    PhysicsWorld* world_ = nullptr;  // its scene's, while attached
    b2Fixture* fixture_ = nullptr;   // none while inactive, disabled or without area
    b2Body* ownBody_ = nullptr;      // the static body of a collider without a rigid body
    Rigidbody2D* host_ = nullptr;    // the rigid body carrying it, when there is one
    bool hostKnown_ = false;
    PoseStamp shaped_;  // own body: its pose; on a rigid body: the pose relative to it
    Vec2 shapedScale_;  // own body: the scale the shape was made with
    bool shapedTrigger_ = false;
    Vec2 shapedOffset_;
    std::uint32_t slot_ = 0;  // its place in the trigger pass's entries
};

}  // namespace eng
