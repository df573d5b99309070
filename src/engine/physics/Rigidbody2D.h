#pragma once
// A 2D rigid body: moves its object under gravity, forces and contacts. The colliders on its
// object and on its descendants are its shapes. The body takes part only while its object is
// active; a transform moved by game code teleports the body at the next physics step. Once the
// component has left its scene (while its object is being freed) its calls do nothing.
#include "engine/core/Math.h"
#include "engine/physics/PoseStamp.h"
#include "engine/scene/Component.h"

class b2Body;

namespace eng {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D final : public Component {
    QUILL_COMPONENT(Rigidbody2D)

    // Tuning read at every physics step.
    float mass = 1;  // kg, exact whatever the size of the colliders
    float gravityScale = 1;
    bool freezeRotation = false;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    // Becoming kinematic stops the body: Box2D would keep its velocity.
    void SetKinematic(bool kinematic);

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    // A continuous force for the next physics step only: the velocity changes by F·h/m.
    void AddForce(Vec2 force);

    // Stops the body where it is (velocity and pending forces cleared) until something wakes it:
    // WakeUp, a force, a non-zero velocity, a change of type, or game code moving its transform.
    // A body at rest also falls asleep by itself; a new gravityScale does not wake it.
    void Sleep();
    void WakeUp();
    bool IsAwake() const;

    static void Describe(Schema<Rigidbody2D>& s);
    void Attached() override;
    void Detached() override;

  private:
    friend class PhysicsWorld;
    // Sets Box2D's mass data so that the body weighs exactly `mass`, spread over its solid shapes.
    void ApplyMass();

    b2Body* body_ = nullptr;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    PoseStamp synced_;           // the transform state the body was last matched with
    Vec2 scale_{1, 1};           // lossy scale of the object when last synced
    bool scaleChanged_ = false;  // this sync: the colliders need reshaping
    bool massDirty_ = true;
    float appliedMass_ = 0;
};

}  // namespace eng
