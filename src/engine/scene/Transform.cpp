/*
 * Converts points and angles between an object's own space and the world by walking up the parent
 * chain. TransformPoint applies this object's matrix and then passes the result to the parent,
 * while InverseTransformPoint lets the parent undo its part first. The world setters reduce their
 * argument to a local value and store it through the local setters, so the version and the owner's
 * notice follow.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

void Transform::TellOwner() {
    owner_.scene().NoteMoved(owner_);
}

// Scale acts before rotation: with scale (2, 1) and 90 degrees about z, the point (1, 0) lands on
// (0, 2).
void Transform::LocalMatrix(float& a, float& b, float& c, float& d) const {
    const float rz = localEuler_.z * kDeg2Rad;
    const float sx = localScale_.x * std::cos(localEuler_.y * kDeg2Rad);
    const float sy = localScale_.y * std::cos(localEuler_.x * kDeg2Rad);
    const float cs = std::cos(rz), sn = std::sin(rz);
    a = cs * sx;
    b = sn * sx;
    c = -sn * sy;
    d = cs * sy;
}

Vec3 Transform::TransformPoint(Vec3 p) const {
    float a, b, c, d;
    LocalMatrix(a, b, c, d);
    Vec3 inParent{a * p.x + c * p.y + localPosition_.x, b * p.x + d * p.y + localPosition_.y,
                  p.z * localScale_.z + localPosition_.z};
    Transform* up = parent();
    return up ? up->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Transform* up = parent();
    Vec3 p = up ? up->InverseTransformPoint(world) : world;
    p -= localPosition_;
    float a, b, c, d;
    LocalMatrix(a, b, c, d);
    const float det = a * d - b * c;
    // The determinant equals sx * sy, so a zero scale on either axis has no inverse; the answer is
    // then the origin, z included.
    if (std::fabs(det) < 1e-12f)
        return {0, 0, 0};
    const float z = localScale_.z != 0 ? p.z / localScale_.z : 0;
    return {(d * p.x - c * p.y) / det, (-b * p.x + a * p.y) / det, z};
}

void Transform::SetPosition(Vec3 world) {
    Transform* up = parent();
    SetLocalPosition(up ? up->InverseTransformPoint(world) : world);
}

float Transform::RotationUnder(const Transform& up) const {
    const Vec3 s = up.lossyScale();
    // One mirrored axis reverses the sense of turning, two cancel out: under a parent scaled (-1,
    // 1) at 0 degrees, a local 30 reads as -30.
    const bool mirrored = (s.x < 0) != (s.y < 0);
    return up.rotationZ() + (mirrored ? -localEuler_.z : localEuler_.z);
}

void Transform::SetRotationZ(float degrees) {
    Transform* up = parent();
    float local = degrees;
    if (up) {
        Vec3 s = up->lossyScale();
        const bool mirrored = (s.x < 0) != (s.y < 0);
        // The inverse of RotationUnder: subtract the parent's angle first, then flip the sign.
        local = degrees - up->rotationZ();
        if (mirrored)
            local = -local;
    }
    SetLocalEulerAngles({localEuler_.x, localEuler_.y, local});
}

Vec2 Transform::right() const {
    const float r = rotationZ() * kDeg2Rad;
    Vec2 v{std::cos(r), std::sin(r)};
    return lossyScale().x < 0 ? -v : v;
}

Vec2 Transform::up() const {
    const float r = rotationZ() * kDeg2Rad;
    Vec2 v{-std::sin(r), std::cos(r)};
    return lossyScale().y < 0 ? -v : v;
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

int Transform::childCount() const {
    return owner_.childCount();
}

Transform& Transform::GetChild(int index) const {
    return owner_.GetChild(index)->transform();
}

}  // namespace eng
