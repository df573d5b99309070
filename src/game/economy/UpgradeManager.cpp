/*
 * Runs the store's upgrades: two ladders bought step by step, wings and shield, and two single
 * purchases, the force field and enemy tracing. The ladder levels are kept here, while the gems
 * and the ownership of the single purchases are asked of the player each time. A click passes the
 * tests of level or ownership and then of gems; only after that are gems taken, the purchase
 * recorded and the store redrawn. The player and the game manager are looked up through Linker at
 * each use and may be absent.
 */
#include "game/economy/UpgradeManager.h"

#include <algorithm>

#include "engine/core/Bind.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Linker.h"
#include "game/flow/DisplayFormats.h"
#include "game/flow/GameManager.h"
#include "game/player/CharacterController2D.h"

namespace game {

namespace {
// Positions in the canvas list of a single purchase: the offer comes first, the owned state
// second.
constexpr size_t kOffer = 0;
constexpr size_t kOwned = 1;

void Warn(const char* text) {
    if (GameManager* manager = Linker::GetGameManager())
        manager->ShowWarningText(text);
}

void Click() {
    if (GameManager* manager = Linker::GetGameManager())
        manager->PlayClickSfx();
}

void ShowGroup(const eng::Ref<eng::CanvasGroup>& group, bool shown) {
    if (GameManager* manager = Linker::GetGameManager(); manager && group)
        manager->SetCanvas(*group, shown);
}

// Shows the owned state of an unlock instead of its offer.
void ShowOwned(const std::vector<eng::Ref<eng::CanvasGroup>>& canvases) {
    // Each position is tested on its own, so a scene may leave either canvas out.
    if (canvases.size() > kOffer)
        ShowGroup(canvases[kOffer], false);
    if (canvases.size() > kOwned)
        ShowGroup(canvases[kOwned], true);
}

// A button the scene does not set is skipped, and the others still get their listeners.
void AddClick(eng::Button* button, UpgradeManager* self, void (UpgradeManager::*method)()) {
    if (button)
        button->onClick.AddListener(eng::Bind(self, method));
}
}  // namespace

void UpgradeManager::Start() {
    AddClick(wingUpgradeButton.get(), this, &UpgradeManager::UpgradeWing);
    AddClick(shieldUpgradeButton.get(), this, &UpgradeManager::UpgradeShield);
    AddClick(forceFieldPurchaseButton.get(), this, &UpgradeManager::UnlockForceField);
    AddClick(etxPurchaseButton.get(), this, &UpgradeManager::UnlockEnemyTracing);
    // The player may own an unlock already, so both are checked once here; later purchases repeat
    // the check themselves. The ladders are not drawn here but when their index is set or a step
    // is bought.
    CheckProtectionState();
    CheckEtxState();
}

// The stored levels are not clamped when they are set, so code that reads one goes through here:
// -3 counts as 0, and anything above kMaxLevel as a complete ladder.
int UpgradeManager::UsableLevel(int level) {
    return std::clamp(level, 0, kMaxLevel);
}

// The entry at the level itself, which is the next step to buy. Null if the ladder is too short to
// have it, which callers take as nothing to show or sell.
const Upgrade* UpgradeManager::Shown(const std::vector<Upgrade>& ladder, int level) {
    const auto at = static_cast<size_t>(UsableLevel(level));
    return at < ladder.size() ? &ladder[at] : nullptr;
}

// At level n the steps 0 to n - 1 are bought, so the value in force is one entry behind the one on
// offer. At level 2, entry 1 gives the value while entry 2 is shown for sale. Level 0, or a ladder
// without that entry, gives the base value.
float UpgradeManager::ValueAt(const std::vector<Upgrade>& ladder, int level, float base) {
    const int usable = UsableLevel(level);
    if (usable < 1)
        return base;
    const Upgrade* bought = Shown(ladder, usable - 1);
    return bought ? bought->effectiveness : base;
}

// Wings need a second refresh because the distance text also depends on the level; the shield has
// no such text.
void UpgradeManager::SetWingIndex(int value) {
    wingIndex = value;
    PrintCurrentWingValues();
    GetCorrectWingDistance();
}

void UpgradeManager::SetShieldIndex(int value) {
    shieldIndex = value;
    PrintCurrentShieldValues();
}

float UpgradeManager::ReturnTargetDistance() const {
    return ValueAt(wingUpgrades, wingIndex, kBaseWingDistance);
}

float UpgradeManager::ReturnShieldSpan() const {
    return ValueAt(shieldUpgrades, shieldIndex, kBaseShieldSpan);
}

// Sells the next step of a ladder. `level` refers to the manager's own index, and it changes
// together with the gems only once both tests have passed, so a refused purchase leaves everything
// as it was. The caller redraws when this returns true.
bool UpgradeManager::BuyStep(const std::vector<Upgrade>& ladder, int& level) {
    Click();
    const int usable = UsableLevel(level);
    const Upgrade* step = Shown(ladder, usable);
    // Finding an entry is not enough: a complete ladder may still have one at kMaxLevel, which is
    // there to be shown and not to be sold.
    if (usable >= kMaxLevel || !step) {
        Warn(kMaximumUpgrade);
        return false;
    }
    CharacterController2D* player = Linker::GetCharacterController2D();
    // With no player there are no gems to spend, so this gives the same warning as too few.
    if (!player || player->ReturnGemCount() < step->price) {
        Warn(kNotEnoughGem);
        return false;
    }
    player->DecreaseGem(step->price);
    // Counted from the clamped level, so a purchase also brings a stray index back into range: -2
    // sells entry 0 and becomes 1.
    level = usable + 1;
    return true;
}

void UpgradeManager::UpgradeWing() {
    if (!BuyStep(wingUpgrades, wingIndex))
        return;
    PrintCurrentWingValues();
    GetCorrectWingDistance();
}

void UpgradeManager::UpgradeShield() {
    if (BuyStep(shieldUpgrades, shieldIndex))
        PrintCurrentShieldValues();
}

// The force field is sold only once the shield ladder is complete. That is tested first, so an
// unfinished ladder gives its own warning whatever the gem count; a field already owned ends the
// click without any warning or charge.
void UpgradeManager::UnlockForceField() {
    Click();
    if (UsableLevel(shieldIndex) != kMaxLevel) {
        Warn(kShieldNotMaximum);
        return;
    }
    CharacterController2D* player = Linker::GetCharacterController2D();
    if (!player || player->ReturnForceField())
        return;
    if (player->ReturnGemCount() < kForceFieldPrice) {
        Warn(kNotEnoughGem);
        return;
    }
    player->DecreaseGem(kForceFieldPrice);
    // The flag has to be set before the check below, which reads it back from the player and does
    // nothing while it is false.
    player->SetForceField(true);
    CheckProtectionState();
    // A protection charge held at the purchase now belongs to the force-field button.
    player->DisableShieldButton();
}

// Sold like the force field, but without a ladder to complete first. Here too the flag is set
// before the check that shows it.
void UpgradeManager::UnlockEnemyTracing() {
    Click();
    CharacterController2D* player = Linker::GetCharacterController2D();
    if (!player || player->ReturnEnemyTracing())
        return;
    if (player->ReturnGemCount() < kEnemyTracingPrice) {
        Warn(kNotEnoughGem);
        return;
    }
    player->DecreaseGem(kEnemyTracingPrice);
    player->SetEnemyTracing(true);
    CheckEtxState();
}

// Each target is optional. Without an entry, the texts and the picture keep what they showed
// before.
void UpgradeManager::PrintValues(const Upgrade* entry, eng::Text* description, eng::Text* price,
                                 eng::Image* bar) {
    if (!entry)
        return;
    if (description)
        description->text = entry->description;
    if (price)
        price->text = std::to_string(entry->price);
    if (bar)
        bar->sprite = entry->upgradeBarArtwork;
}

// The offer groups and the maximum group are always set to opposite states. Both are set on each
// call, so a level lowered through its setter brings the offer back.
void UpgradeManager::ShowLadderEnd(int level, const std::vector<eng::Ref<eng::CanvasGroup>>& offer,
                                   const eng::Ref<eng::CanvasGroup>& max) {
    const bool complete = UsableLevel(level) >= kMaxLevel;
    for (const auto& group : offer)
        ShowGroup(group, !complete);
    ShowGroup(max, complete);
}

void UpgradeManager::PrintCurrentWingValues() {
    PrintValues(Shown(wingUpgrades, wingIndex), wingUpgradeDescription.get(),
                wingUpgradePrice.get(), wingUpgradeBarArtwork.get());
    ShowLadderEnd(wingIndex, wingOfferCanvases, wingMaxCanvas);
}

void UpgradeManager::PrintCurrentShieldValues() {
    PrintValues(Shown(shieldUpgrades, shieldIndex), shieldUpgradeDescription.get(),
                shieldUpgradePrice.get(), shieldUpgradeBarArtwork.get());
    ShowLadderEnd(shieldIndex, shieldOfferCanvases, shieldMaxCanvas);
}

// Shows the distance already in force, not that of the step on offer, so it changes only when the
// wing level does.
void UpgradeManager::GetCorrectWingDistance() {
    if (wingDistanceText)
        wingDistanceText->text = FormatWingDistance(ReturnTargetDistance());
}

// Works in one direction only: an owned force field replaces the shield button and the offer, but
// nothing here brings them back if the flag is cleared. Repeating the call sets the same states
// again.
void UpgradeManager::CheckProtectionState() {
    CharacterController2D* player = Linker::GetCharacterController2D();
    if (!player || !player->ReturnForceField())
        return;
    if (GameManager* manager = Linker::GetGameManager()) {
        manager->SetShieldButtonActiveness(false);
        manager->SetForceFieldButtonActiveness(true);
    }
    ShowOwned(forceFieldPurchaseCanvases);
}

void UpgradeManager::CheckEtxState() {
    CharacterController2D* player = Linker::GetCharacterController2D();
    if (player && player->ReturnEnemyTracing())
        ShowOwned(etxPurchaseCanvases);
}

void UpgradeManager::Describe(eng::Schema<UpgradeManager>& s) {
    s.Field("wingUpgrades", &UpgradeManager::wingUpgrades);
    s.Field("shieldUpgrades", &UpgradeManager::shieldUpgrades);
    s.Field("wingUpgradeDescription", &UpgradeManager::wingUpgradeDescription);
    s.Field("wingUpgradePrice", &UpgradeManager::wingUpgradePrice);
    s.Field("wingUpgradeBarArtwork", &UpgradeManager::wingUpgradeBarArtwork);
    s.Field("shieldUpgradeDescription", &UpgradeManager::shieldUpgradeDescription);
    s.Field("shieldUpgradePrice", &UpgradeManager::shieldUpgradePrice);
    s.Field("shieldUpgradeBarArtwork", &UpgradeManager::shieldUpgradeBarArtwork);
    s.Field("wingIndex", &UpgradeManager::wingIndex);
    s.Field("shieldIndex", &UpgradeManager::shieldIndex);
    s.Field("wingUpgradeButton", &UpgradeManager::wingUpgradeButton);
    s.Field("shieldUpgradeButton", &UpgradeManager::shieldUpgradeButton);
    s.Field("wingDistanceText", &UpgradeManager::wingDistanceText);
    s.Field("forceFieldPurchaseButton", &UpgradeManager::forceFieldPurchaseButton);
    s.Field("forceFieldPurchaseCanvases", &UpgradeManager::forceFieldPurchaseCanvases);
    s.Field("etxPurchaseButton", &UpgradeManager::etxPurchaseButton);
    s.Field("etxPurchaseCanvases", &UpgradeManager::etxPurchaseCanvases);
    s.Field("wingOfferCanvases", &UpgradeManager::wingOfferCanvases);
    s.Field("wingMaxCanvas", &UpgradeManager::wingMaxCanvas);
    s.Field("shieldOfferCanvases", &UpgradeManager::shieldOfferCanvases);
    s.Field("shieldMaxCanvas", &UpgradeManager::shieldMaxCanvas);
    // Unlike the bare fields wingIndex and shieldIndex, these two setters also redraw the ladder
    // they change.
    s.Operation("SetWingIndex", &UpgradeManager::SetWingIndex);
    s.Operation("SetShieldIndex", &UpgradeManager::SetShieldIndex);
    s.Operation("ReturnWingIndex", &UpgradeManager::ReturnWingIndex);
    s.Operation("ReturnShieldIndex", &UpgradeManager::ReturnShieldIndex);
    s.Operation("ReturnTargetDistance", &UpgradeManager::ReturnTargetDistance);
    s.Operation("ReturnShieldSpan", &UpgradeManager::ReturnShieldSpan);
    s.Operation("UpgradeWing", &UpgradeManager::UpgradeWing);
    s.Operation("UpgradeShield", &UpgradeManager::UpgradeShield);
    s.Operation("UnlockForceField", &UpgradeManager::UnlockForceField);
    s.Operation("UnlockEnemyTracing", &UpgradeManager::UnlockEnemyTracing);
    s.Operation("PrintCurrentWingValues", &UpgradeManager::PrintCurrentWingValues);
    s.Operation("PrintCurrentShieldValues", &UpgradeManager::PrintCurrentShieldValues);
    s.Operation("GetCorrectWingDistance", &UpgradeManager::GetCorrectWingDistance);
    s.Operation("CheckProtectionState", &UpgradeManager::CheckProtectionState);
    s.Operation("CheckEtxState", &UpgradeManager::CheckEtxState);
}

// The picture is written by its name, or as null when the sprite is not valid. The keys must stay
// the same as those read by Load below.
eng::Json ToJson(const Upgrade& upgrade) {
    const eng::Sprite& bar = upgrade.upgradeBarArtwork;
    return eng::Json{{"description", upgrade.description},
                     {"effectiveness", upgrade.effectiveness},
                     {"price", upgrade.price},
                     {"upgradeBarArtwork", bar.valid() ? eng::Json(bar.name) : eng::Json(nullptr)}};
}

}  // namespace game

void eng::FieldValue<game::Upgrade>::Load(game::Upgrade& u, const Json& j, const Component& owner) {
    const auto member = [&j](const char* key) -> const Json& {
        return field_detail::Member(j, key, "an upgrade step");
    };
    // The members are read into a local and moved over at the end, so an exception on the way
    // leaves `u` unchanged and never half filled.
    game::Upgrade read;
    FieldValue<std::string>::Load(read.description, member("description"), owner);
    FieldValue<float>::Load(read.effectiveness, member("effectiveness"), owner);
    FieldValue<int>::Load(read.price, member("price"), owner);
    FieldValue<Sprite>::Load(read.upgradeBarArtwork, member("upgradeBarArtwork"), owner);
    u = std::move(read);
}
