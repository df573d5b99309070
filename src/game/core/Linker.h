#pragma once
// The registry of the game scene: references, set in the scene, to the thirteen main components.
// Every cross-component call goes through the static accessors below, which read the entry of
// Linker::Instance. A registry is never carried across scene loads; Instance is a weak reference,
// so once its scene is gone it reads as unset until the next scene's registry takes over in its
// creation call.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class GameManager;
class CharacterController2D;
class EnemyIndicatorController;
class SwordAttack;
class UpgradeManager;
class TileSpawner;
class SwingingHookController;
class GrapplingHook;
class WeaponPurchaseManager;
class GemVfxController;
class AdsGemEarnManagement;
class CameraFollow;
class AdsManager;

class Linker final : public eng::Component {
    QUILL_COMPONENT(Linker)

    static inline eng::Ref<Linker> Instance;

    // Set in the scene; never changed at run time.
    eng::Ref<GameManager> gameManager;
    eng::Ref<CharacterController2D> characterController2D;
    eng::Ref<EnemyIndicatorController> enemyIndicatorController;
    eng::Ref<SwordAttack> swordAttack;
    eng::Ref<UpgradeManager> upgradeManager;
    eng::Ref<TileSpawner> tileSpawner;
    eng::Ref<SwingingHookController> hookController;
    eng::Ref<GrapplingHook> grapplingHook;
    eng::Ref<WeaponPurchaseManager> weaponPurchaseManager;
    eng::Ref<GemVfxController> gemVfxController;
    eng::Ref<AdsGemEarnManagement> adsGemEarnManagement;
    eng::Ref<CameraFollow> cameraFollow;
    eng::Ref<AdsManager> adsManager;

    // The entries of the registry in charge. The game scene has every entry set (its build fails
    // otherwise, RequireEveryEntry), so these read as nullptr only where there is no registry:
    // the part scenes that tests build, which callers skip the call for.
    static GameManager* GetGameManager() { return Entry(&Linker::gameManager); }
    static CharacterController2D* GetCharacterController2D() {
        return Entry(&Linker::characterController2D);
    }
    static EnemyIndicatorController* GetEnemyIndicatorController() {
        return Entry(&Linker::enemyIndicatorController);
    }
    static SwordAttack* GetSwordAttack() { return Entry(&Linker::swordAttack); }
    static UpgradeManager* GetUpgradeManager() { return Entry(&Linker::upgradeManager); }
    static TileSpawner* GetTileSpawner() { return Entry(&Linker::tileSpawner); }
    static SwingingHookController* GetHookController() { return Entry(&Linker::hookController); }
    static GrapplingHook* GetGrapplingHook() { return Entry(&Linker::grapplingHook); }
    static WeaponPurchaseManager* GetWeaponPurchaseManager() {
        return Entry(&Linker::weaponPurchaseManager);
    }
    static GemVfxController* GetGemVfxController() { return Entry(&Linker::gemVfxController); }
    static AdsGemEarnManagement* GetAdsGemEarnManagement() {
        return Entry(&Linker::adsGemEarnManagement);
    }
    static CameraFollow* GetCameraFollow() { return Entry(&Linker::cameraFollow); }
    static AdsManager* GetAdsManager() { return Entry(&Linker::adsManager); }

    // A SceneError naming the first entry that is not set: a scene whose registry misses one
    // would quietly do nothing wherever it is read.
    void RequireEveryEntry() const;

    void Awake() override;
    // In game/scenes, where the entries' types are complete (LinkerSchema.cpp).
    static void Describe(eng::Schema<Linker>& s);

  private:
    template <class T>
    static T* Entry(eng::Ref<T> Linker::*entry) {
        const Linker* registry = Instance.get();
        return registry ? (registry->*entry).get() : nullptr;
    }
};

}  // namespace game
