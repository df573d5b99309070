/*
 * Moves left by speed each frame until its viewport x drops under -0.1, then deactivates for
 * reuse. Start sets -0.1 once, and each later OnEnable subtracts 0.001, so a second flight goes at
 * -0.101. Without a camera it neither moves nor leaves.
 */
#include "game/hazards/FlamingArrowController.h"

#include "engine/scene/GameObject.h"

namespace game {

void FlamingArrowController::OnEnable() {
    SetSpeed(kSpeedUpPerActivation);
}

void FlamingArrowController::Start() {
    EnableIndicator();
    speed = kSpeed;
}

void FlamingArrowController::Move() {
    const std::optional<eng::Vec3> view = ViewportPosition();
    if (!view)
        return;
    if (view->x < kLeftBound) {
        gameObject().SetActive(false);
        return;
    }
    MoveBy({speed, 0, 0});
}

void FlamingArrowController::SetSpeed(float value) {
    speed -= value;
}

void FlamingArrowController::Describe(eng::Schema<FlamingArrowController>& s) {
    AirMovementBase::Describe(s);
    s.Operation("SetSpeed", &FlamingArrowController::SetSpeed);
}

}  // namespace game
