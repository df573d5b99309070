#pragma once
// The sword's thrust: one press of the attack button sends the equipped sword out along the
// holder's local x and brings it back. The holder is the object this component sits on, a child
// of the player; the swords are the children of `weaponParent`, in shop order, each inactive
// except while it is out.
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace eng {
class CanvasGroup;
class GameObject;
}  // namespace eng

namespace game {

class SwordAttack final : public eng::Component {
    QUILL_COMPONENT(SwordAttack)

    static constexpr float kThrowDelay = 0.08f;  // seconds from the press to the sword showing
    static constexpr float kReach = 4.885f;      // the holder's local x at the thrust's end
    static constexpr float kRest = 0.1f;         // the way back stops at or just below this
    static constexpr float kSpeed = 18;          // units per second, out and back

    // Set in the scene.
    eng::Ref<eng::GameObject> weaponParent;
    // Run-time state.
    eng::Ref<eng::GameObject> equippedWeapon;
    bool isAttacking = false;
    // Set in the scene.
    eng::Ref<eng::CanvasGroup> swordAttackButtonCanvas;
    eng::ClipRef thrustSfx;  // as each thrust sets off

    // One press of the sword attack button.
    void ApplyAttack();
    // The sword at child `value` of `weaponParent` becomes the one thrust; its active state is
    // left as it is.
    void SetEquippedWeapon(int value);
    // Shows or hides the sword attack button.
    void SetButtonActiveness(bool value);

    void OnDisable() override;

    static void Describe(eng::Schema<SwordAttack>& s);

  private:
    eng::Routine ThrowSword();
    eng::Routine HoldBackSword();
    void MoveHolder(float dx);
    void Finish();
};

}  // namespace game
