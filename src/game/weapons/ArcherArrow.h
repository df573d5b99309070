#pragma once
// The player's arrow: flies right, kills every bat and spider it touches on the way and leaves
// play past the right edge of the view.
#include "game/hazards/AirMovementBase.h"

namespace game {

class ArcherArrow final : public AirMovementBase {
    QUILL_COMPONENT(ArcherArrow)

    static constexpr float kSpeed = 0.7f;
    static constexpr float kRightBound = 1.1f;  // viewport x

    // The speed is set after each step, so a new arrow's very first step moves it by nothing.
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    void Move() override;
    // `speed` := value.
    void SetSpeed(float value) override;
};

}  // namespace game
