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
// Ten rewards pay for the hook master: 10 x 500 = 5000.
constexpr int kGemReward = 500;
constexpr const char* kNotEnoughGem = "Not enough gem!";

}  // namespace

// Spreads a record over the fields and the managers; AssignValuesToData is the way back. It does
// not store tempData in data, which Start has filled beforehand. A manager that is absent is
// skipped, and its values then stay in data untouched, because the way back skips it too.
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
    // A record with no weapon list passes an empty one, so the shop is called either way.
    if (WeaponPurchaseManager* shop = Linker::GetWeaponPurchaseManager())
        shop->AssignPurchasedValues(tempData.ReturnSignedWeapon().value_or(std::vector<bool>{}));
    if (AdsGemEarnManagement* offer = Linker::GetAdsGemEarnManagement())
        offer->InitTimer(tempData.ReturnLastTime(), tempData.ReturnRemainingTime());
}

// Gathers the live state into data before a save. The hook master, username, selected weapon and
// enemy tracing are not copied here, because their setters or the purchase write to data directly.
// A new field kept outside data needs a line here and one in LoadSavedValues.
void CharacterController2D::AssignValuesToData() {
    data.SetShieldValue(hasShield);
    data.SetWingValue(hasWing);
    data.SetGem(gemCount);
    GameManager* manager = Linker::GetGameManager();
    // With a game manager present its high score replaces whatever SetScore has put in data.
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

// Hold comes before the write and Written after it, so an exception from Save skips the release.
// The held record is then the one LoadRecord prefers at the next Start.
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

// The sum is formed in 64 bits, so it cannot overflow before the clamp: 2147483400 + 500 gives
// 2147483900, which is stored as 2147483647.
void CharacterController2D::ChangeGemCount(int64_t by) {
    // The balance stops at the ends of its 32-bit range instead of wrapping around.
    gemCount = static_cast<int>(std::clamp<int64_t>(int64_t{gemCount} + by,
                                                    std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Does not test the balance itself: taking 500 from 300 would leave -200. The value is widened
// before it is negated, so even the smallest int has a valid opposite.
void CharacterController2D::DecreaseGem(int value) {
    // Every caller has compared the balance with the price already.
    ChangeGemCount(-int64_t{value});
    if (GameManager* manager = Linker::GetGameManager())
        manager->PrintGemCount(gemCount);
    if (GemVfxController* vfx = Linker::GetGemVfxController())
        vfx->PlayGemVfx();
}

// Changes only gemCount and the counter on screen. The new balance reaches data with the next
// AssignValuesToData.
void CharacterController2D::GrabSomeGem() {
    ChangeGemCount(kGemReward);
    if (GameManager* manager = Linker::GetGameManager())
        manager->PrintGemCount(gemCount);
}

// The click sounds before the balance is compared, so a refused purchase is heard too. A balance
// equal to the price is enough: 500 gems pay a price of 500 and leave 0, while 499 are refused and
// stay as they are. Callers hand over the goods only on true.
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
    // The last step that can refuse. Below it the gems are gone, so ownership has to be granted on
    // every path.
    if (!PayGems(kHookMasterPrice))
        return;
    if (GameManager* manager = Linker::GetGameManager()) {
        manager->SetHookMasterImage(false);
        if (manager->hookMasterPurchaseButton)
            manager->hookMasterPurchaseButton->interactable = false;
    }
    // Both copies are needed: the field blocks a second purchase and answers ReturnHookMaster,
    // while data is what gets saved, and AssignValuesToData does not carry this flag over. Nothing
    // is written to storage until SaveAllProgress runs.
    isHookMaster = true;
    data.SetHookMasterValue(true);
}

void CharacterController2D::DescribeProgress(eng::Schema<CharacterController2D>& s) {
    s.Operation("SaveAllProgress", &CharacterController2D::SaveAllProgress);
    s.Operation("AssignValuesToData", &CharacterController2D::AssignValuesToData);
    s.Operation("DecreaseGem", &CharacterController2D::DecreaseGem);
    s.Operation("GrabSomeGem", &CharacterController2D::GrabSomeGem);
    s.Operation("PurchaseHookMaster", &CharacterController2D::PurchaseHookMaster);
    s.Operation("SetUsername", &CharacterController2D::SetUsername);
    s.Operation("SetScore", &CharacterController2D::SetScore);
    s.Operation("SetSelectedWeapon", &CharacterController2D::SetSelectedWeapon);
    s.Operation("SetRewardedNum", &CharacterController2D::SetRewardedNum);
    // Takes an int and treats any nonzero value as on, so 1 and -3 both enable tracing and 0
    // disables it.
    s.Operation("SetEnemyTracing",
                [](CharacterController2D& c, int on) { c.SetEnemyTracing(on != 0); });
    s.Operation("ReturnGemCount", &CharacterController2D::ReturnGemCount);
    s.Operation("ReturnHookMaster", &CharacterController2D::ReturnHookMaster);
    s.Operation("CanSpawnEnemy", &CharacterController2D::CanSpawnEnemy);
    s.Operation("ReturnEnemyTracing", &CharacterController2D::ReturnEnemyTracing);
    s.Operation("ReturnSelectedWeapon", &CharacterController2D::ReturnSelectedWeapon);
    s.Operation("ReturnUsername", &CharacterController2D::ReturnUsername);
    s.Operation("ReturnScore", &CharacterController2D::ReturnScore);
    s.Operation("ReturnRewardedNum", &CharacterController2D::ReturnRewardedNum);
}

}  // namespace game
