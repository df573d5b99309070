#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/camera/AspectRatioFitter.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/ObjectPositionInitializer.h"
#include "game/core/Linker.h"
#include "game/economy/AdsGemEarnManagement.h"
#include "game/economy/AdsManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/WeaponPurchaseManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GemVfxController.h"
#include "game/hazards/EnemyIndicatorController.h"
#include "game/hazards/FlamingArrowSpawner.h"
#include "game/hook/GrapplingHook.h"
#include "game/hook/SwingingHookController.h"
#include "game/player/CharacterController2D.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/Scenes.h"
#include "game/weapons/SwordAttack.h"
#include "game/world/ParallaxBackground.h"
#include "game/world/TileSpawner.h"

namespace game {

namespace {
// The order in which component types get their calls. The registry comes first (others read it
// in their creation calls), then the camera and its follower, then what is placed relative to the
// view; the player loads the progress record before anything that reads it on its first frame.
const std::vector<std::string_view> kExecutionOrder = {
    Linker::kTypeName,
    eng::Camera::kTypeName,
    CameraFollow::kTypeName,
    ObjectPositionInitializer::kTypeName,
    AspectRatioFitter::kTypeName,
    CharacterController2D::kTypeName,
    UpgradeManager::kTypeName,
    WeaponPurchaseManager::kTypeName,
    GameManager::kTypeName,
    GrapplingHook::kTypeName,
    SwingingHookController::kTypeName,
    TileSpawner::kTypeName,
    ParallaxBackground::kTypeName,
    FlamingArrowSpawner::kTypeName,
    EnemyIndicatorController::kTypeName,
};
}  // namespace

void BuildGameScene(eng::Scene& scene) {
    scene.SetExecutionOrder(kExecutionOrder);
    GameSceneRefs refs{scene};
    refs.linker = &scene.CreateObject("Linker").AddComponent<Linker>();

    BuildWorld(refs);
    BuildPlayer(refs);
    BuildGhost(refs);
    BuildInterface(refs);
    WireWorld(refs);
    WirePlayer(refs);
    WireInterface(refs);

    // The registry's thirteen entries: those whose components the scene holds.
    Linker& l = *refs.linker;
    l.gameManager = refs.gameManager;
    l.characterController2D = refs.characterController2D;
    l.upgradeManager = refs.upgradeManager;
    l.weaponPurchaseManager = refs.weaponPurchaseManager;
    l.tileSpawner = refs.tileSpawner;
    l.enemyIndicatorController = refs.enemyIndicatorController;
    l.hookController = refs.hookController;
    l.swordAttack = refs.swordAttack;
    l.grapplingHook = refs.grapplingHook;
    l.cameraFollow = refs.cameraFollow;
    l.gemVfxController = refs.gemVfxController;
    l.adsManager = refs.adsManager;
    l.adsGemEarnManagement = refs.adsGemEarnManagement;
    l.RequireEveryEntry();
}

}  // namespace game
