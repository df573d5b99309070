/*
 * Uses the free function, since this class derives from eng::Component directly.
 */
#include "game/world/QuiverController.h"

#include "game/world/ObjectRenderingBase.h"

namespace game {

void QuiverController::Update() {
    DeactivateBehindView(*this, kThreshold);
}

}  // namespace game
