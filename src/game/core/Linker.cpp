/*
 * Puts the first registry to wake in Instance, which the static accessors read, and removes a
 * later one while the first is alive. RequireEveryEntry is a separate check that reports a
 * reference the scene left unset.
 */
#include "game/core/Linker.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace game {

void Linker::Awake() {
    Linker* current = Instance.get();
    if (current == this)
        return;
    if (current == nullptr) {
        Instance = this;
        return;
    }
    // A second registry while the first is alive: the first stays in charge, and this one's
    // whole object leaves at once.
    scene().DestroyImmediate(gameObject());
}

void Linker::RequireEveryEntry() const {
    // Kept by hand beside the fields in Linker.h: a new reference needs a row here, or its absence
    // goes unreported. The order decides which missing entry is named, as the loop throws at the
    // first.
    const std::pair<const char*, bool> entries[] = {
        {"gameManager", bool(gameManager)},
        {"characterController2D", bool(characterController2D)},
        {"enemyIndicatorController", bool(enemyIndicatorController)},
        {"swordAttack", bool(swordAttack)},
        {"upgradeManager", bool(upgradeManager)},
        {"tileSpawner", bool(tileSpawner)},
        {"hookController", bool(hookController)},
        {"grapplingHook", bool(grapplingHook)},
        {"weaponPurchaseManager", bool(weaponPurchaseManager)},
        {"gemVfxController", bool(gemVfxController)},
        {"adsGemEarnManagement", bool(adsGemEarnManagement)},
        {"cameraFollow", bool(cameraFollow)},
        {"adsManager", bool(adsManager)},
    };
    for (const auto& [name, set] : entries)
        if (!set)
            throw eng::SceneError("scene " + scene().name() + ": the registry's entry " + name +
                                  " is not set");
}

}  // namespace game
