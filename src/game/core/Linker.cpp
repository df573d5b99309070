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

void Linker::Describe(eng::Schema<Linker>& s) {
    s.Derived("Instance", [](const Linker&) { return eng::ToJson(Instance); });
    // The scene sets the entries; this layer sees only the declarations of their types, so they
    // read but are not written from data.
    s.Derived("gameManager", [](const Linker& l) { return l.gameManager; });
    s.Derived("characterController2D", [](const Linker& l) { return l.characterController2D; });
    s.Derived("enemyIndicatorController",
              [](const Linker& l) { return l.enemyIndicatorController; });
    s.Derived("swordAttack", [](const Linker& l) { return l.swordAttack; });
    s.Derived("upgradeManager", [](const Linker& l) { return l.upgradeManager; });
    s.Derived("tileSpawner", [](const Linker& l) { return l.tileSpawner; });
    s.Derived("hookController", [](const Linker& l) { return l.hookController; });
    s.Derived("grapplingHook", [](const Linker& l) { return l.grapplingHook; });
    s.Derived("weaponPurchaseManager", [](const Linker& l) { return l.weaponPurchaseManager; });
    s.Derived("gemVfxController", [](const Linker& l) { return l.gemVfxController; });
    s.Derived("adsGemEarnManagement", [](const Linker& l) { return l.adsGemEarnManagement; });
    s.Derived("cameraFollow", [](const Linker& l) { return l.cameraFollow; });
    s.Derived("adsManager", [](const Linker& l) { return l.adsManager; });
    s.Operation("Instance", [](Linker&) { return eng::ToJson(Instance); });
}

}  // namespace game
