/*
 * Moves the dragon with two routines that advance one step per frame. FlyToPlayer works in the
 * player's space and FlyBase in the world, so the first follows the player and the second does
 * not.
 */
#include "game/player/DragonMovement.h"

#include "engine/scene/GameObject.h"
#include "game/camera/CameraFollow.h"
#include "game/core/Linker.h"
#include "game/flow/GameManager.h"
#include "game/player/CharacterController2D.h"

namespace game {

namespace {
constexpr float kFlyInStep = 0.15f;     // world units per frame
constexpr float kFlyOffStep = 0.2f;     // world units per frame
constexpr float kGoneViewportX = 1.1f;  // past the right edge of the view
}  // namespace

void DragonMovement::Start() {
    StartRoutine(FlyToPlayer(), "FlyToPlayer");
}

void DragonMovement::MoveDragonToBase() {
    StartRoutine(FlyBase(), "FlyBase");
}

void DragonMovement::Screech() {
    if (GameManager* manager = Linker::GetGameManager())
        manager->PlaySfx(dragonScreechSfx, 1.0f);
}

eng::Routine DragonMovement::FlyToPlayer() {
    Screech();
    // The last step may pass kCarryX by less than one step: from -0.3 the dragon goes on to -0.15
    // and stops there.
    while (transform().localPosition().x < kCarryX) {
        transform().Translate({kFlyInStep, 0, 0});
        co_await eng::NextFrame();
    }
    if (CharacterController2D* player = Linker::GetCharacterController2D())
        player->TriggerDragonFly();
}

eng::Routine DragonMovement::FlyBase() {
    // Detached before the flight, or the player's own movement would carry the dragon along.
    gameObject().SetParent(nullptr, true);
    Screech();
    for (;;) {
        const CameraFollow* camera = Linker::GetCameraFollow();
        // A missing camera ends the flight at once; otherwise the loop would have no way to tell
        // when to stop.
        if (!camera ||
            camera->ReturnWorldToViewPortPoint(transform().position()).x >= kGoneViewportX)
            break;
        transform().Translate({kFlyOffStep, 0, 0});
        co_await eng::NextFrame();
    }
    gameObject().SetActive(false);
}

void DragonMovement::Describe(eng::Schema<DragonMovement>& s) {
    s.Field("dragonScreechSfx", &DragonMovement::dragonScreechSfx);
    s.Operation("MoveDragonToBase", &DragonMovement::MoveDragonToBase);
}

}  // namespace game
