#pragma once
// The stone that carries the player after a continue. It waits until the player jumps off, then
// sinks 0.3 per frame, each step 0.3 s after it was scheduled, and leaves play below the view.
#include "engine/routine/Routine.h"
#include "game/hazards/AirMovementBase.h"

namespace game {

class AirPlatformController final : public AirMovementBase {
    QUILL_COMPONENT(AirPlatformController)

    static constexpr float kSinkPerFrame = 0.3f;
    static constexpr float kSinkDelay = 0.3f;    // seconds
    static constexpr float kLowerBound = -0.1f;  // viewport y

    void Start() override;

    void Move() override;
    // `speed` := value.
    void SetSpeed(float value) override;

  private:
    eng::Routine MovePlatformWithDelay();
};

}  // namespace game
