/*
 * Sells swords for gems and switches the run between the bow and one owned sword. Start locks the
 * buttons of weapons not owned, adds the click listeners and applies the player's stored
 * selection, so the owned flags must be loaded before it runs. From then on a purchase opens a
 * weapon's equip button, and the equip handlers carry the choice to the badge, the player, the
 * hooks and the attack controls. Two numberings meet here: list position k for weapons, buttons
 * and the sword attack, and selection k + 1 for the player and the hooks, where 0 is the bow.
 */
#include "game/economy/WeaponPurchaseManager.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/core/Bind.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Linker.h"
#include "game/flow/GameManager.h"
#include "game/hook/GrapplingHook.h"
#include "game/hook/SwingingHookController.h"
#include "game/player/CharacterController2D.h"
#include "game/weapons/SwordAttack.h"

namespace game {

namespace {

constexpr int kBowSelection = 0;

void Click() {
    if (GameManager* manager = Linker::GetGameManager())
        manager->PlayClickSfx();
}

void Warn(const char* text) {
    if (GameManager* manager = Linker::GetGameManager())
        manager->ShowWarningText(text);
}

// The cast turns a negative index into a huge size_t, so the single bounds test rejects it too.
// Without a manager or a group at that position nothing changes.
void SetGroup(const std::vector<eng::Ref<eng::CanvasGroup>>& groups, int index, bool value) {
    GameManager* manager = Linker::GetGameManager();
    const auto at = static_cast<size_t>(index);
    if (manager && at < groups.size() && groups[at])
        manager->SetCanvas(*groups[at], value);
}

eng::Button* ButtonAt(const std::vector<eng::Ref<eng::Button>>& buttons, int index) {
    const auto at = static_cast<size_t>(index);
    return at < buttons.size() ? buttons[at].get() : nullptr;
}

// A whole decimal number, or -1 for any other name.
int NameAsIndex(const std::string& name) {
    int value = -1;
    const char* end = name.data() + name.size();
    // from_chars stops at the first character that is not a digit, hence the test of last against
    // end: "12" gives 12, while "12a" stops early and gives -1. A name such as "-5" does come
    // through as -5, so the result still has to pass IsWeapon.
    const auto [last, error] = std::from_chars(name.data(), end, value);
    return error == std::errc() && last == end && !name.empty() ? value : -1;
}

}  // namespace

void WeaponPurchaseManager::Start() {
    LockEquipButtons();
    ApplyEquipFuncToButton();
    InitSelectedWeapon();
}

bool WeaponPurchaseManager::IsWeapon(int index) const {
    return index >= 0 && static_cast<size_t>(index) < weapons.size();
}

// Selection 3 stands for weapons[2]. IsWeapon comes first so that the list is indexed only within
// its range.
bool WeaponPurchaseManager::IsUsableSelection(int selection) const {
    return selection == kBowSelection ||
           (IsWeapon(selection - 1) && weapons[static_cast<size_t>(selection - 1)].isPurchased);
}

// Only switches buttons off; SetEquipButton is the counterpart that switches one on. A button
// beyond the end of the weapon list is locked as well.
void WeaponPurchaseManager::LockEquipButtons() {
    for (size_t k = 0; k < weaponEquipButtons.size(); ++k)
        if (weaponEquipButtons[k] && (k >= weapons.size() || !weapons[k].isPurchased))
            weaponEquipButtons[k]->interactable = false;
}

void WeaponPurchaseManager::ApplyEquipFuncToButton() {
    // All sword buttons share one listener that is given no index; EquipWeapon works out the
    // weapon from the clicked object's name.
    for (const auto& button : weaponEquipButtons)
        if (button)
            button->onClick.AddListener(eng::Bind(this, &WeaponPurchaseManager::EquipWeapon));
    if (weaponEquipDefaultButton)
        weaponEquipDefaultButton->onClick.AddListener(
            eng::Bind(this, &WeaponPurchaseManager::EquipBow));
}

void WeaponPurchaseManager::InitSelectedWeapon() {
    CharacterController2D* player = Linker::GetCharacterController2D();
    int selection = player ? player->ReturnSelectedWeapon() : kBowSelection;
    // A hand-edited or foreign save may name a weapon that is not owned or not on the list: the
    // run starts with the bow, and the record says so.
    if (!IsUsableSelection(selection)) {
        selection = kBowSelection;
        if (player)
            player->SetSelectedWeapon(kBowSelection);
    }
    ShowHooks(selection);
    // Replaces the initial 0, which would make EquipWeapon take the sword at position 0 for the
    // one already equipped and ignore its button.
    tempIndex = kBowEquipped;
    // With the bow, the badge, the attack controls and isOnce stay as the scene set them.
    if (selection < 1)
        return;
    const int k = selection - 1;
    EquipSword(k);
    MoveBadge(ButtonAt(weaponEquipButtons, k));
    tempIndex = k;
    ShowSwordControls(true);
    isOnce = true;
}

// Every check comes before the payment, so a refused purchase changes neither gems nor ownership.
// A bought weapon is not equipped; its button merely becomes usable.
void WeaponPurchaseManager::CheckPurchase(int index) {
    Click();
    if (!IsWeapon(index))
        return;
    Weapon& weapon = weapons[static_cast<size_t>(index)];
    if (weapon.ReturnPurchased()) {
        Warn(kAlreadyPurchased);
        return;
    }
    CharacterController2D* player = Linker::GetCharacterController2D();
    // Having exactly the price is enough: 250 gems buy a weapon that costs 250. A missing player
    // gets the same warning as one short of gems.
    if (!player || player->ReturnGemCount() < weapon.ReturnCost()) {
        Warn(kNotEnoughGem);
        return;
    }
    player->DecreaseGem(weapon.ReturnCost());
    weapon.SetPurchased(true);
    UnlockClass(index);
    SetEquipButton(index);
}

void WeaponPurchaseManager::EquipWeapon() {
    Click();
    const eng::UiSystem* ui = scene().FindSystem<eng::UiSystem>();
    const eng::GameObject* clicked = ui ? ui->currentSelectedGameObject() : nullptr;
    const int k = clicked ? NameAsIndex(clicked->name) : -1;
    // Also ends a click on the sword already in use. While the bow is equipped tempIndex is 404,
    // which matches no position in a list of ordinary length.
    if (!IsWeapon(k) || !weapons[static_cast<size_t>(k)].isPurchased || k == tempIndex)
        return;
    tempIndex = k;
    MoveBadge(ButtonAt(weaponEquipButtons, k));
    EquipSword(k);
    if (CharacterController2D* player = Linker::GetCharacterController2D())
        player->SetSelectedWeapon(k + 1);
    ShowHooks(k + 1);
    // Going from one sword to another leaves the attack controls alone; they change only on the
    // step from bow to sword.
    if (!isOnce) {
        ShowSwordControls(true);
        isOnce = true;
    }
}

void WeaponPurchaseManager::EquipBow() {
    Click();
    if (!isOnce)
        return;
    // Clears the last sword's position, so that going from sword 2 to the bow and back to sword 2
    // is not dropped as a repeated choice.
    tempIndex = kBowEquipped;
    MoveBadge(weaponEquipDefaultButton.get());
    if (CharacterController2D* player = Linker::GetCharacterController2D())
        player->SetSelectedWeapon(kBowSelection);
    ShowHooks(kBowSelection);
    ShowSwordControls(false);
    isOnce = false;
}

// The flags carry no names, only list order, and AssignPurchasedValues reads them back by
// position. Reordering the weapons would therefore hand ownership in stored flags to different
// swords.
std::vector<bool> WeaponPurchaseManager::ReturnPurchaseValues() const {
    std::vector<bool> values;
    values.reserve(weapons.size());
    for (const Weapon& weapon : weapons)
        values.push_back(weapon.ReturnPurchased());
    return values;
}

// With three weapons and the values {true}, weapon 0 becomes owned and weapons 1 and 2 go back to
// being on offer. Surplus values are ignored. Equip buttons are not touched here, which is why
// LockEquipButtons has to follow.
void WeaponPurchaseManager::AssignPurchasedValues(const std::vector<bool>& values) {
    for (size_t k = 0; k < weapons.size(); ++k) {
        const bool owned = k < values.size() && values[k];
        weapons[k].SetPurchased(owned);
        SetGroup(weaponPurchaseCanvases, static_cast<int>(k), !owned);
        SetGroup(weaponClassCanvases, static_cast<int>(k), owned);
    }
}

void WeaponPurchaseManager::SetEquipButton(int index) {
    if (eng::Button* button = ButtonAt(weaponEquipButtons, index))
        button->interactable = true;
}

void WeaponPurchaseManager::UnlockClass(int index) {
    SetGroup(weaponPurchaseCanvases, index, false);
    SetGroup(weaponClassCanvases, index, true);
}

void WeaponPurchaseManager::MoveBadge(eng::Button* button) {
    if (!button || !equippedImage)
        return;
    GameManager* manager = Linker::GetGameManager();
    // The bow's button joins the sword buttons, so one pass hides the chosen button and shows the
    // one hidden before. Empty references may be in the list and are skipped below.
    std::vector<eng::Button*> equipButtons = {weaponEquipDefaultButton.get()};
    for (const auto& other : weaponEquipButtons)
        equipButtons.push_back(other.get());
    for (eng::Button* other : equipButtons) {
        // Each equip button carries the UI group that hides it (the scene adds it).
        auto* group = other ? other->gameObject().GetComponent<eng::CanvasGroup>() : nullptr;
        if (manager && group)
            manager->SetCanvas(*group, other != button);
    }
    eng::GameObject& badge = equippedImage->gameObject();
    // The badge moves under the button's parent before taking over its anchored position, so that
    // both positions are meant within the same parent.
    badge.SetParent(button->gameObject().parent(), false);
    const auto* place = button->gameObject().GetComponent<eng::RectTransform>();
    if (auto* rect = badge.GetComponent<eng::RectTransform>(); rect && place)
        rect->SetAnchoredPosition(place->anchoredPosition());
}

void WeaponPurchaseManager::ShowSwordControls(bool sword) {
    GameManager* manager = Linker::GetGameManager();
    if (manager)
        manager->SetAttackButtonActiveness(!sword);
    if (SwordAttack* attack = Linker::GetSwordAttack())
        attack->SetButtonActiveness(sword);
    if (manager)
        manager->ShowHideAmmoText(!sword);
}

void WeaponPurchaseManager::EquipSword(int k) {
    if (SwordAttack* attack = Linker::GetSwordAttack())
        attack->SetEquippedWeapon(k);
}

// Takes the selection number, not the list position: the sword at position 2 is passed as 3, the
// bow as 0.
void WeaponPurchaseManager::ShowHooks(int selection) {
    if (SwingingHookController* hand = Linker::GetHookController())
        hand->SetSwingingHook(selection);
    if (GrapplingHook* hook = Linker::GetGrapplingHook())
        hook->SetArcherWeapon(selection);
}

// The quoted names are separate from the C++ identifiers, so renaming a member leaves the name in
// the schema unchanged.
void WeaponPurchaseManager::Describe(eng::Schema<WeaponPurchaseManager>& s) {
    s.Field("weapons", &WeaponPurchaseManager::weapons);
    s.Field("weaponEquipButtons", &WeaponPurchaseManager::weaponEquipButtons);
    s.Field("weaponEquipDefaultButton", &WeaponPurchaseManager::weaponEquipDefaultButton);
    s.Field("equippedImage", &WeaponPurchaseManager::equippedImage);
    s.Field("weaponPurchaseCanvases", &WeaponPurchaseManager::weaponPurchaseCanvases);
    s.Field("weaponClassCanvases", &WeaponPurchaseManager::weaponClassCanvases);
    s.Field("tempIndex", &WeaponPurchaseManager::tempIndex);
    s.Field("isOnce", &WeaponPurchaseManager::isOnce);
    s.Operation("CheckPurchase", &WeaponPurchaseManager::CheckPurchase);
    s.Operation("EquipWeapon", &WeaponPurchaseManager::EquipWeapon);
    s.Operation("EquipBow", &WeaponPurchaseManager::EquipBow);
    s.Operation("ReturnPurchaseValues", &WeaponPurchaseManager::ReturnPurchaseValues);
    s.Operation("AssignPurchasedValues", &WeaponPurchaseManager::AssignPurchasedValues);
    s.Operation("LockEquipButtons", &WeaponPurchaseManager::LockEquipButtons);
    s.Operation("ApplyEquipFuncToButton", &WeaponPurchaseManager::ApplyEquipFuncToButton);
    s.Operation("InitSelectedWeapon", &WeaponPurchaseManager::InitSelectedWeapon);
    s.Operation("SetEquipButton", &WeaponPurchaseManager::SetEquipButton);
    s.Operation("UnlockClass", &WeaponPurchaseManager::UnlockClass);
}

// The keys have to match those read by FieldValue<game::Weapon>::Load, since Save writes through
// this function.
eng::Json ToJson(const Weapon& weapon) {
    return eng::Json{{"cost", weapon.cost}, {"isPurchased", weapon.isPurchased}};
}

}  // namespace game

void eng::FieldValue<game::Weapon>::Load(game::Weapon& w, const Json& j, const Component& owner) {
    // Both members are read into a local first, so an exception from either read leaves w with its
    // previous values.
    game::Weapon read;
    FieldValue<int>::Load(read.cost, field_detail::Member(j, "cost", "a weapon"), owner);
    FieldValue<bool>::Load(read.isPurchased, field_detail::Member(j, "isPurchased", "a weapon"),
                           owner);
    w = read;
}
