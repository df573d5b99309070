// CharacterController2D: the binding of the player's state to the progress record, the gem
// balance, and the hook-master purchase.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/platform/Services.h"
#include "engine/ui/Button.h"
#include "game/core/GameSettings.h"
#include "game/core/Linker.h"
#include "game/core/LocalClock.h"
#include "game/economy/AdsGemEarnManagement.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/WeaponPurchaseManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GemVfxController.h"
#include "game/persistence/SaveLoad.h"
#include "game/persistence/UnsavedProgress.h"
#include "game/player/CharacterController2D.h"

namespace game {

namespace {
constexpr int kHookMasterPrice = 5000;
constexpr int kGemReward = 500;
constexpr const char* kNotEnoughGem = "Not enough gem!";

}  // namespace

void CharacterController2D::LoadSavedValues(const Data& tempData) {
    gemCount = tempData.ReturnGem();
    hasWing = tempData.ReturnWingVal();
    hasShield = tempData.ReturnShieldVal();
    if (GameManager* manager = Linker::GetGameManager()) {
        manager->PrintInitialGemCount(gemCount);
        manager->SetHighScore(tempData.ReturnScore());
    }
    if (UpgradeManager* upgrades = Linker::GetUpgradeManager()) {
        upgrades->SetWingIndex(tempData.ReturnWingIndex());
        upgrades->SetShieldIndex(tempData.ReturnShieldIndex());
    }
    isHookMaster = tempData.ReturnHookMasterVal();
    if (WeaponPurchaseManager* shop = Linker::GetWeaponPurchaseManager())
        shop->AssignPurchasedValues(tempData.ReturnSignedWeapon().value_or(std::vector<bool>{}));
    if (AdsGemEarnManagement* offer = Linker::GetAdsGemEarnManagement())
        offer->InitTimer(tempData.ReturnLastTime(), tempData.ReturnRemainingTime());
}

void CharacterController2D::AssignValuesToData() {
    data.SetShieldValue(hasShield);
    data.SetWingValue(hasWing);
    data.SetGem(gemCount);
    GameManager* manager = Linker::GetGameManager();
    if (manager)
        data.SetScore(manager->ReturnHighScore());
    if (UpgradeManager* upgrades = Linker::GetUpgradeManager()) {
        data.SetWingIndex(upgrades->ReturnWingIndex());
        data.SetShieldIndex(upgrades->ReturnShieldIndex());
    }
    if (WeaponPurchaseManager* shop = Linker::GetWeaponPurchaseManager())
        data.SignPurchasedWeapon(shop->ReturnPurchaseValues());
    if (manager)
        data.SetBossChapterLevel(manager->ReturnBossChapterLevel());
    if (AdsGemEarnManagement* offer = Linker::GetAdsGemEarnManagement())
        data.SetRemainingTime(offer->ReturnRemainingTime());
    data.SetDateTime(LocalNow(services().time));
}

void CharacterController2D::SaveAllProgress() {
    AssignValuesToData();
    // A refused save (SaveError) reaches the caller; the record stays held for the next one.
    UnsavedProgress& unsaved = UnsavedProgress::In(services());
    unsaved.Hold(data);
    if (isInternal)
        SaveLoadInternal(settings::InternalStore(services())).Save(data);
    else
        SaveLoadExternal(settings::ExternalStore(services())).Save(data);
    unsaved.Written();
}

void CharacterController2D::ChangeGemCount(int64_t by) {
    // The balance stops at the ends of its 32-bit range instead of wrapping around.
    gemCount = static_cast<int>(std::clamp<int64_t>(int64_t{gemCount} + by,
                                                    std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void CharacterController2D::DecreaseGem(int value) {
    // Every caller has compared the balance with the price already.
    ChangeGemCount(-int64_t{value});
    if (GameManager* manager = Linker::GetGameManager())
        manager->PrintGemCount(gemCount);
    if (GemVfxController* vfx = Linker::GetGemVfxController())
        vfx->PlayGemVfx();
}

void CharacterController2D::GrabSomeGem() {
    ChangeGemCount(kGemReward);
    if (GameManager* manager = Linker::GetGameManager())
        manager->PrintGemCount(gemCount);
}

bool CharacterController2D::PayGems(int price) {
    GameManager* manager = Linker::GetGameManager();
    if (manager)
        manager->PlaySfx(manager->clickSfx, 1.0f);
    if (gemCount < price) {
        if (manager)
            manager->ShowWarningText(kNotEnoughGem);
        return false;
    }
    DecreaseGem(price);
    return true;
}

void CharacterController2D::PurchaseHookMaster() {
    // Owned once: the button is locked after the purchase, but automation and keys reach the
    // operation itself.
    if (isHookMaster)
        return;
    if (!PayGems(kHookMasterPrice))
        return;
    if (GameManager* manager = Linker::GetGameManager()) {
        manager->SetHookMasterImage(false);
        if (manager->hookMasterPurchaseButton)
            manager->hookMasterPurchaseButton->interactable = false;
    }
    isHookMaster = true;
    data.SetHookMasterValue(true);
}

void CharacterController2D::ProgressOperations(eng::OperationTable& ops) {
    ops.Add("SaveAllProgress", [this](const eng::Args&) { SaveAllProgress(); });
    ops.Add("AssignValuesToData", [this](const eng::Args&) { AssignValuesToData(); });
    ops.Add("DecreaseGem", [this](const eng::Args& a) { DecreaseGem(a.Int(0)); });
    ops.Add("GrabSomeGem", [this](const eng::Args&) { GrabSomeGem(); });
    ops.Add("PurchaseHookMaster", [this](const eng::Args&) { PurchaseHookMaster(); });
    ops.Add("SetUsername", [this](const eng::Args& a) { SetUsername(a.Text(0)); });
    ops.Add("SetScore", [this](const eng::Args& a) { SetScore(a.Int(0)); });
    ops.Add("SetSelectedWeapon", [this](const eng::Args& a) { SetSelectedWeapon(a.Int(0)); });
    ops.Add("SetRewardedNum", [this](const eng::Args& a) { SetRewardedNum(a.Int(0)); });
    ops.Add("SetEnemyTracing", [this](const eng::Args& a) { SetEnemyTracing(a.Int(0) != 0); });
    ops.Add("ReturnGemCount", [this](const eng::Args&) { return ReturnGemCount(); });
    ops.Add("ReturnHookMaster", [this](const eng::Args&) { return ReturnHookMaster(); });
    ops.Add("CanSpawnEnemy", [this](const eng::Args&) { return CanSpawnEnemy(); });
    ops.Add("ReturnEnemyTracing", [this](const eng::Args&) { return ReturnEnemyTracing(); });
    ops.Add("ReturnSelectedWeapon", [this](const eng::Args&) { return ReturnSelectedWeapon(); });
    ops.Add("ReturnUsername", [this](const eng::Args&) { return ReturnUsername(); });
    ops.Add("ReturnScore", [this](const eng::Args&) { return ReturnScore(); });
    ops.Add("ReturnRewardedNum", [this](const eng::Args&) { return ReturnRewardedNum(); });
}

}  // namespace game
