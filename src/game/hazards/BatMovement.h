#pragma once
// A bat flying in from the right, at the flaming arrow's speeds. A hit bat stops, drops straight
// down and leaves play below the view; every activation makes it a live bat again.
#include "engine/core/Ref.h"
#include "game/hazards/AirMovementBase.h"
#include "game/hazards/Hazard.h"

namespace eng {
class Animator;
}

namespace game {

class BatMovement final : public AirMovementBase, public Hazard {
    QUILL_COMPONENT(BatMovement)

    static constexpr float kSpeed = -0.1f;
    static constexpr float kSpeedUpPerActivation = 0.001f;
    static constexpr float kFall = -0.2f;  // per frame, once dead
    // Leaving play, in viewport coordinates: a live bat just past the left edge, a dead one just
    // below the bottom edge.
    static constexpr float kLeftBound = -0.1f;
    static constexpr float kLowerBound = -0.1f;

    // Run-time state.
    bool isDead = false;
    // Set in the scene; its parameter "isDead" shows the dying animation.
    eng::Ref<eng::Animator> animator;

    void OnEnable() override;
    void Start() override;

    void Move() override;
    // Alive again: `speed` := `speed` - value, and the collider is on.
    void SetSpeed(float value) override;

    void SetIsDead();
    void SetDieAnim(bool value);
    // A hit bat stops taking contacts and falls.
    void Kill(eng::Collider2D& struck) override;

    static void Describe(eng::Schema<BatMovement>& s);
};

}  // namespace game
