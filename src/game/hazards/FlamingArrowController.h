#pragma once
// A flaming arrow flying in from the right. Each re-use of the same pooled arrow makes it a little
// faster: its first frame sets the speed once, and every later activation adds to it.
#include "game/hazards/AirMovementBase.h"

namespace game {

class FlamingArrowController final : public AirMovementBase {
    QUILL_COMPONENT(FlamingArrowController)

    static constexpr float kSpeed = -0.1f;
    static constexpr float kSpeedUpPerActivation = 0.001f;
    static constexpr float kLeftBound = -0.1f;  // viewport x

    void OnEnable() override;
    void Start() override;

    void Move() override;
    // `speed` := `speed` - value.
    void SetSpeed(float value) override;
    static void Describe(eng::Schema<FlamingArrowController>& s);
};

}  // namespace game
