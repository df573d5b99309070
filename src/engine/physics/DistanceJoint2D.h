#pragma once
// Ties the Rigidbody2D on this object to a fixed point in the world, like a rope. The joint holds
// only while the component is enabled and its object active; the fields are read at every physics
// step, and a change there takes effect at once on the live joint.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Body;
class b2DistanceJoint;

namespace eng {

class Rigidbody2D;

class DistanceJoint2D final : public Component {
    QUILL_COMPONENT(DistanceJoint2D)

    Vec2 connectedAnchor;  // world point the rope hangs from
    float distance = 1;    // rope length
    // Slack rope: the body may come closer than `distance`, never farther. Otherwise rigid.
    bool maxDistanceOnly = false;
    // The length is measured (and written into `distance`) whenever the joint is made: on
    // enabling and on a new anchor. An explicit `distance` set on a live joint still applies.
    bool autoConfigureDistance = true;

    static void Describe(Schema<DistanceJoint2D>& s);
    void Attached() override;
    void Detached() override;

  private:
    friend class PhysicsWorld;
    b2DistanceJoint* joint_ = nullptr;
    b2Body* anchorBody_ = nullptr;  // static, without shapes, at the connected anchor
    Rigidbody2D* body_ = nullptr;   // the rigid body the live joint holds
    Vec2 builtAnchor_;
    float builtDistance_ = 0;
    bool builtMaxOnly_ = false;
};

}  // namespace eng
