// The registry's description: its entries are the main components, whose types sit in the layers
// above the registry's, so it is described here, where every one of them is complete and an entry
// can be written from data as a reference.
#include "game/camera/CameraFollow.h"
#include "game/core/Linker.h"
#include "game/economy/AdsGemEarnManagement.h"
#include "game/economy/AdsManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/WeaponPurchaseManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GemVfxController.h"
#include "game/hazards/EnemyIndicatorController.h"
#include "game/hook/GrapplingHook.h"
#include "game/hook/SwingingHookController.h"
#include "game/player/CharacterController2D.h"
#include "game/weapons/SwordAttack.h"
#include "game/world/TileSpawner.h"

namespace game {

void Linker::Describe(eng::Schema<Linker>& s) {
    s.Derived("Instance", [](const Linker&) { return eng::ToJson(Instance); });
    s.Field("gameManager", &Linker::gameManager);
    s.Field("characterController2D", &Linker::characterController2D);
    s.Field("enemyIndicatorController", &Linker::enemyIndicatorController);
    s.Field("swordAttack", &Linker::swordAttack);
    s.Field("upgradeManager", &Linker::upgradeManager);
    s.Field("tileSpawner", &Linker::tileSpawner);
    s.Field("hookController", &Linker::hookController);
    s.Field("grapplingHook", &Linker::grapplingHook);
    s.Field("weaponPurchaseManager", &Linker::weaponPurchaseManager);
    s.Field("gemVfxController", &Linker::gemVfxController);
    s.Field("adsGemEarnManagement", &Linker::adsGemEarnManagement);
    s.Field("cameraFollow", &Linker::cameraFollow);
    s.Field("adsManager", &Linker::adsManager);
    s.Operation("Instance", [](Linker&) { return eng::ToJson(Instance); });
}

}  // namespace game
