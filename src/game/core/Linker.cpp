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

void Linker::Reflect(eng::FieldWriter& out) const {
    out.AddJson("Instance", eng::ToJson(Instance));
    out.Add("gameManager", gameManager);
    out.Add("characterController2D", characterController2D);
    out.Add("enemyIndicatorController", enemyIndicatorController);
    out.Add("swordAttack", swordAttack);
    out.Add("upgradeManager", upgradeManager);
    out.Add("tileSpawner", tileSpawner);
    out.Add("hookController", hookController);
    out.Add("grapplingHook", grapplingHook);
    out.Add("weaponPurchaseManager", weaponPurchaseManager);
    out.Add("gemVfxController", gemVfxController);
    out.Add("adsGemEarnManagement", adsGemEarnManagement);
    out.Add("cameraFollow", cameraFollow);
    out.Add("adsManager", adsManager);
}

// The static registry, read as the path of its object (null once its scene is gone).
void Linker::Operations(eng::OperationTable& ops) {
    ops.Add("Instance", [](const eng::Args&) { return eng::ToJson(Instance); });
}

}  // namespace game
