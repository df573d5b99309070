#pragma once
// The weapons page of the store: the swords bought for gems and the choice of what is equipped,
// the bow or one owned sword. The choice is the record's selectedWeaponIndex: 0 is the bow, k + 1
// is the weapon at list position k; it picks the hook head, the hand hook, the sword and which
// attack control the run offers.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/economy/Weapon.h"

namespace eng {
class Button;
class CanvasGroup;
class Image;
}  // namespace eng

namespace game {

class WeaponPurchaseManager final : public eng::Component {
    QUILL_COMPONENT(WeaponPurchaseManager)

    static constexpr int kBowEquipped = 404;  // tempIndex while the bow is equipped
    static constexpr const char* kAlreadyPurchased = "The weapon already purchased!";
    static constexpr const char* kNotEnoughGem = "Not enough gem!";

    std::vector<Weapon> weapons;
    // Equip button k belongs to weapon k; its object is named k in decimal digits.
    std::vector<eng::Ref<eng::Button>> weaponEquipButtons;
    eng::Ref<eng::Button> weaponEquipDefaultButton;  // equips the bow
    eng::Ref<eng::Image> equippedImage;  // the badge in place of the equipped item's button
    std::vector<eng::Ref<eng::CanvasGroup>> weaponPurchaseCanvases;  // offer of weapon k
    std::vector<eng::Ref<eng::CanvasGroup>> weaponClassCanvases;     // owned view of weapon k
    int tempIndex = 0;
    bool isOnce = false;  // a sword, not the bow, is equipped

    void Start() override;

    void CheckPurchase(int index);
    void EquipWeapon();
    void EquipBow();
    std::vector<bool> ReturnPurchaseValues() const;
    // Flags missing from `values` (a shorter or absent saved array) read as not owned.
    void AssignPurchasedValues(const std::vector<bool>& values);
    void LockEquipButtons();
    void ApplyEquipFuncToButton();
    void InitSelectedWeapon();
    void SetEquipButton(int index);
    void UnlockClass(int index);

    static void Describe(eng::Schema<WeaponPurchaseManager>& s);

  private:
    bool IsWeapon(int index) const;
    // A selection the first frame can apply: the bow, or a weapon that exists and is owned.
    bool IsUsableSelection(int selection) const;
    // The badge into the place of `button`, which hides, while every other equip button shows.
    void MoveBadge(eng::Button* button);
    // Which attack control the run offers: the sword's (true) or the bow's with its ammo count.
    static void ShowSwordControls(bool sword);
    // The sword at list position k for the sword attack.
    static void EquipSword(int k);
    // The hook head and the hand hook of `selection`.
    static void ShowHooks(int selection);
};

}  // namespace game
