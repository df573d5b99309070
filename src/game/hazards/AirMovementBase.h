#pragma once
// Base of the level's self-moving objects (spiders, bats, flaming arrows, the player's arrows, the
// air platform). Each moves by a fixed step once per frame, not scaled by the frame time, and
// leaves play by deactivating itself once it passes a bound in viewport coordinates.
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class AirMovementBase : public eng::Component {
  public:
    // Displacement per frame along the member's axis of travel; each member sets it in code.
    float speed = 0;

    void Update() override { Move(); }

    // The member's per-frame step: moving and leaving play.
    virtual void Move() = 0;
    // Each member gives the value its own meaning.
    virtual void SetSpeed(float value) = 0;

    // Shows the tracing marker (the first child) when the player owns enemy tracing; nothing
    // hides it again.
    void EnableIndicator();

    // The field every flying hazard has, first in each one's schema.
    template <class T>
    static void Describe(eng::Schema<T>& s) {
        s.Field("speed", &AirMovementBase::speed);
    }

  protected:
    AirMovementBase() = default;

    // The member's position in viewport coordinates; unset without a camera to project with.
    std::optional<eng::Vec3> ViewportPosition() const;
    void MoveBy(eng::Vec3 step);
};

}  // namespace game
