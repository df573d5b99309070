#pragma once
// Position, rotation and scale relative to the parent object. Rotation about z turns in the plane;
// rotation about x or y (as a mirror, e.g. 180 about y) folds into the 2D scale as its cosine.
#include "engine/core/Math.h"

namespace eng {

class GameObject;

class Transform final {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Touched();
    }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) {
        localEuler_ = e;
        Touched();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Touched();
    }

    // World space. Inline, defined with GameObject: an object at the root (most things that
    // move) answers without a call, and the physics sync asks for every collider that moved.
    inline Vec3 position() const;
    void SetPosition(Vec3 world);
    inline float rotationZ() const;  // world angle in degrees
    void SetRotationZ(float degrees);
    inline Vec3 lossyScale() const;
    Vec2 right() const;
    Vec2 up() const;
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;
    int childCount() const;
    Transform& GetChild(int index) const;

    // Grows on every local change; consumers (physics) compare it to spot teleports.
    unsigned long long version() const { return version_; }

  private:
    friend class GameObject;
    float RotationUnder(const Transform& parent) const;
    // The local scale with the tilts about x and y folded in as their cosines.
    Vec3 OwnScale() const {
        // Tilts are almost always zero, whose cosine is exactly 1.
        auto cosDeg = [](float a) { return a == 0 ? 1.0f : std::cos(a * kDeg2Rad); };
        return {localScale_.x * cosDeg(localEuler_.y), localScale_.y * cosDeg(localEuler_.x),
                localScale_.z};
    }
    void Touched() {
        ++version_;
        if (watched_)
            TellOwner();
    }
    void TellOwner();
    // The 2D linear part of local-to-parent: [a c; b d].
    void LocalMatrix(float& a, float& b, float& c, float& d) const;

    GameObject& owner_;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_{1, 1, 1};
    unsigned long long version_ = 0;
    bool watched_ = false;  // something below or on the object follows its moves (physics)
};

}  // namespace eng
