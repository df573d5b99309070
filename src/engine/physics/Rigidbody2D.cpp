/*
 * Passes the component's motion calls on to its Box2D body, turning degrees into radians on the
 * way in and back on the way out. Without a body these calls do nothing, and the velocity and
 * awake queries give zero or false. Attaching enrols the component with the scene's PhysicsWorld
 * and detaching withdraws it. The mass is worked out here from the solid shapes, and again after a
 * change of type.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {
b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}
}  // namespace

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    // Without a body the type is not stored either, so type_ never runs ahead of the body here.
    if (type == type_ || !body_)
        return;
    type_ = type;
    body_->SetType(ToBox2D(type));
    if (type == RigidbodyType2D::Kinematic) {
        body_->SetLinearVelocity(b2Vec2_zero);
        body_->SetAngularVelocity(0);
    }
    ApplyMass();  // SetType recomputed Box2D's own mass
}

void Rigidbody2D::SetKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_)
        return {};
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (body_)
        body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    // Box2D would still turn a body without inertia that was given a spin.
    if (body_)
        body_->SetAngularVelocity(freezeRotation ? 0.0f : degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::AddForce(Vec2 force) {
    // The true wakes a sleeping body, which would otherwise ignore the force.
    if (body_)
        body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::Sleep() {
    if (body_)
        body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (body_)
        body_->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

// A dynamic type needs body_ to be set. With mass 2 over solid areas 1 and 3, the summed inertia
// is scaled by 2 / 4 = 0.5.
void Rigidbody2D::ApplyMass() {
    massDirty_ = false;
    appliedMass_ = mass;
    if (type_ != RigidbodyType2D::Dynamic)
        return;  // Box2D gives the others no mass
    // Area-weighted centre and inertia of the solid shapes (triggers carry no weight), scaled to
    // the set mass. The inertia is about the body origin, as SetMassData expects.
    float area = 0, inertia = 0;
    b2Vec2 moment = b2Vec2_zero;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor())
            continue;
        b2MassData unit;
        // At density 1 the mass Box2D computes is the shape's area.
        f->GetShape()->ComputeMass(&unit, 1.0f);
        area += unit.mass;
        moment += unit.mass * unit.center;
        inertia += unit.I;
    }
    b2MassData data;
    // A zero or negative mass counts as 1, while appliedMass_ keeps the value as it was set.
    data.mass = mass > 0 ? mass : 1.0f;
    // With triggers only, or no shapes, the area is 0: the centre falls back to the body origin
    // and the inertia to 0, avoiding a division by zero.
    data.center = area > 0 ? (1.0f / area) * moment : b2Vec2_zero;
    data.I = area > 0 ? inertia * (data.mass / area) : 0.0f;
    body_->SetMassData(&data);
}

void Rigidbody2D::Describe(Schema<Rigidbody2D>& s) {
    s.Derived("velocity", &Rigidbody2D::velocity);
    s.Derived("angularVelocity", &Rigidbody2D::angularVelocity);
    s.Field("gravityScale", &Rigidbody2D::gravityScale);
    s.Derived("isKinematic", &Rigidbody2D::isKinematic);
    s.Field("mass", &Rigidbody2D::mass);
    s.Field("freezeRotation", &Rigidbody2D::freezeRotation);
    s.Derived("awake", &Rigidbody2D::IsAwake);
}

void Rigidbody2D::Attached() {
    scene().System<PhysicsWorld>().Add(*this);
}

void Rigidbody2D::Detached() {
    if (auto* world = scene().FindSystem<PhysicsWorld>())
        world->Remove(*this);
}

}  // namespace eng
