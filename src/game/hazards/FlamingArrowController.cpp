/*
 * Flies an arrow left at a speed that survives deactivation, so how often the pooled object has
 * been used decides its pace.
 */
#include "game/hazards/FlamingArrowController.h"

#include "engine/scene/GameObject.h"

namespace game {

void FlamingArrowController::OnEnable() {
    SetSpeed(kSpeedUpPerActivation);
}

void FlamingArrowController::Start() {
    EnableIndicator();
    // Overwrites what activations before the first frame subtracted, so successive flights go at
    // -0.1, -0.101, -0.102.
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

void FlamingArrowController::Operations(eng::OperationTable& ops) {
    ops.Add("SetSpeed", [this](const eng::Args& a) { SetSpeed(a.Float(0)); });
}

}  // namespace game
