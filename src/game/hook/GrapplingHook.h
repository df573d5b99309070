#pragma once
// The player's means of travel: one tap throws the hook along a fixed direction, up and forward;
// a hit within reach ties the player to the terrain on a distance joint at the distance it had.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/Component.h"

namespace eng {
class DistanceJoint2D;
class GameObject;
class LineRenderer;
}  // namespace eng

namespace game {

class GrapplingHook final : public eng::Component {
    QUILL_COMPONENT(GrapplingHook)

    static constexpr float kReach = 15;

    eng::Ref<eng::DistanceJoint2D> joint;
    eng::Ref<eng::LineRenderer> lineRenderer;
    eng::Ref<eng::GameObject> hitEffect;
    eng::Vec3 targetPos;
    int mask = 0;           // layer bits the hook catches on
    eng::RaycastHit2D hit;  // the last throw; no collider on a miss
    bool wasHold = false;
    eng::ClipRef arrowSfx;
    eng::Ref<eng::GameObject> archerWeapon;
    eng::Ref<eng::GameObject> archerWeaponParent;

    void Start() override;
    void Update() override;

    void ThrowHook();
    void DisableHook();
    bool ReturnHook() const;
    bool ReturnHolding() const { return wasHold; }
    void SetHookAnim(bool value);
    void SetArcherWeapon(int index);

    static void Describe(eng::Schema<GrapplingHook>& s);

  private:
    void AnimDelay();
    void ChangeAnimationState();
    void InitArrowOffset(eng::Vec3 p);
    void ShowVfx(eng::Vec3 hitPos);
    eng::Routine HideVfx();
};

}  // namespace game
