/*
 * Sinks the platform through delayed steps. Each Move call that finds IsFirst true starts another
 * routine, so several steps can be waiting at once; once below the view bound, the platform is
 * deactivated instead.
 */
#include "game/player/AirPlatformController.h"

#include "engine/scene/GameObject.h"
#include "game/core/Linker.h"
#include "game/player/CharacterController2D.h"

namespace game {

void AirPlatformController::Start() {
    SetSpeed(kSinkPerFrame);
}

void AirPlatformController::Move() {
    const std::optional<eng::Vec3> view = ViewportPosition();
    if (!view)
        return;
    if (view->y < kLowerBound) {
        gameObject().SetActive(false);
        return;
    }
    const CharacterController2D* player = Linker::GetCharacterController2D();
    if (gameObject().activeSelf() && player && player->IsFirst())
        StartRoutine(MovePlatformWithDelay());
}

void AirPlatformController::SetSpeed(float value) {
    speed = value;
}

// Tied to the platform: steps still waiting when it leaves play end without moving it.
eng::Routine AirPlatformController::MovePlatformWithDelay() {
    co_await eng::WaitSeconds(kSinkDelay);
    // The speed is read after the wait, so a later SetSpeed also affects steps already waiting.
    MoveBy({0, -speed, 0});
}

}  // namespace game
