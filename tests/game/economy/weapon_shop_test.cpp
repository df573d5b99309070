// The weapon shop: buying swords and its warnings, equipping a sword or the bow and what that
// switches (the record, the attack controls, the badge, the hooks), the choice restored on a new
// game scene, and saves whose weapon flags or choice do not fit the list.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/ShopTables.h"
#include "game/economy/WeaponPurchaseManager.h"
#include "game/hook/GrapplingHook.h"
#include "game/hook/SwingingHookController.h"
#include "game/persistence/SaveLoad.h"
#include "game/scenes/GameHarness.h"
#include "game/weapons/SwordAttack.h"

namespace {

using game::WeaponPurchaseManager;
using game_testing::GameHarness;

// The shop's own index for the bow, which `tempIndex` holds. The saved record uses another scale:
// selection 0 is the bow and selection k + 1 is sword k. The tests below convert between the two.
constexpr int kBow = WeaponPurchaseManager::kBowEquipped;
// Taken from the shop table, so the flag lists below grow with it. The table must still hold at
// least 16 swords, since the purchase cases go up to index 15.
const int kWeaponCount = static_cast<int>(game::ShopTables::Game().swords.size());

// The parts of a save that the shop reads. The defaults are a player with no gems, a full-length
// list of unowned weapons and the bow.
struct Saved {
    int gems = 0;
    // `nullopt` stands for a save with no flag list at all, which differs from a list of all
    // false.
    std::optional<std::vector<bool>> purchased = std::vector<bool>(kWeaponCount, false);
    // On the record's scale: 0 for the bow, k + 1 for sword k.
    int selected = 0;
};

// A full-length flag list with only the given swords set. The indexes are sword indexes, not
// selections, and must lie below `kWeaponCount`, because `operator[]` checks no bounds.
std::vector<bool> Owning(std::initializer_list<int> owned) {
    std::vector<bool> flags(kWeaponCount, false);
    for (int k : owned)
        flags[static_cast<size_t>(k)] = true;
    return flags;
}

// The shop starts from this save.
void StartFrom(GameHarness& game, const Saved& s) {
    game::Data data;
    data.SetGem(s.gems);
    data.SignPurchasedWeapon(s.purchased);
    data.SetSelectedWeaponIndex(s.selected);
    data.SetUsername("Ann");
    game.StartFrom(data);
}

// Needed before a test clicks on a card. Tests that use "invoke" call the component directly and
// can leave the page closed.
void OpenWeaponsPage(GameHarness& game) {
    game.h().Run("click Canvas/Menu/Elements/Store");
    game.h().Run("click Canvas/Menu/Store/Panel/WeaponsTab");
}

// Looks the shop up in the current scene on each call. After `RestartLevel`, call it again and do
// not keep an earlier reference, since the restart brings a new scene.
WeaponPurchaseManager& Shop(GameHarness& game) {
    return game.FindWired<WeaponPurchaseManager>();
}

// Needs both full alpha and input, so a half-faded group or an opaque one that takes no input
// counts as not shown. `blocksRaycasts` is not looked at.
bool Shown(const eng::Ref<eng::CanvasGroup>& group) {
    return group->alpha() == 1 && group->interactable;
}

// Takes a sword index, or a negative number for the bow. The path comes from the wired button
// itself, so the tests do not depend on where the cards sit in the hierarchy.
std::string EquipPath(WeaponPurchaseManager& shop, int k) {
    return k < 0 ? shop.weaponEquipDefaultButton->gameObject().Path()
                 : shop.weaponEquipButtons[static_cast<size_t>(k)]->gameObject().Path();
}

// The indexes of the hook heads that show.
std::vector<int> ActiveHookHeads(GameHarness& game) {
    // Child 0 is the bow's head and child k + 1 belongs to sword k, so these indexes compare
    // directly with a selection.
    eng::GameObject& parent = *game.FindWired<game::GrapplingHook>().archerWeaponParent;
    std::vector<int> active;
    for (int i = 0; i < parent.childCount(); ++i)
        if (parent.GetChild(i)->activeSelf())
            active.push_back(i);
    return active;
}

// Everything an equip choice switches, for the weapon at selection `selection` (0 the bow).
void ExpectEquipped(GameHarness& game, int selection, const std::string& step) {
    SCOPED_TRACE(step);
    WeaponPurchaseManager& shop = Shop(game);
    // Selection 3, for example, means sword 2: `tempIndex` is 2, the weapon is child 2 of
    // `weaponParent`, but the hook heads use child 3 because the bow takes child 0 there.
    const bool sword = selection > 0;
    EXPECT_EQ(game.player().ReturnSelectedWeapon(), selection);
    EXPECT_EQ(shop.tempIndex, sword ? selection - 1 : kBow);
    EXPECT_EQ(shop.isOnce, sword);
    EXPECT_EQ(Shown(game.gm().ammoCanvas), !sword) << "the arrow count shows with the bow only";
    EXPECT_EQ(Shown(game.gm().attackButtonCanvas), !sword) << "the bow's attack button";
    game::SwordAttack& attack = game.FindWired<game::SwordAttack>();
    EXPECT_EQ(Shown(attack.swordAttackButtonCanvas), sword) << "the sword's attack button";
    if (sword) {
        EXPECT_EQ(attack.equippedWeapon.get(), attack.weaponParent->GetChild(selection - 1));
    }
    // The equipped weapon's card shows EQUIPPED where its EQUIP button was; every other card
    // keeps its own button (locked while the weapon is not owned).
    eng::Button& badgeOn = sword ? *shop.weaponEquipButtons[static_cast<size_t>(selection - 1)]
                                 : *shop.weaponEquipDefaultButton;
    // The badge is moved between cards by reparenting, so sharing a parent with the equip button
    // places it on that card.
    EXPECT_EQ(shop.equippedImage->gameObject().parent(), badgeOn.gameObject().parent());
    std::vector<eng::Button*> buttons = {shop.weaponEquipDefaultButton.get()};
    for (const auto& button : shop.weaponEquipButtons)
        buttons.push_back(button.get());
    for (eng::Button* button : buttons) {
        const auto* group = button->gameObject().GetComponent<eng::CanvasGroup>();
        // A fatal failure only leaves this helper: its remaining checks are skipped, and the
        // calling test goes on.
        ASSERT_NE(group, nullptr) << button->gameObject().Path();
        // Only alpha is compared, because a locked button stays visible while taking no input.
        EXPECT_EQ(group->alpha() == 1, button != &badgeOn) << button->gameObject().Path();
    }
    EXPECT_EQ(ActiveHookHeads(game), std::vector<int>{selection}) << "only its hook head";
    game::SwingingHookController& hand = game.FindWired<game::SwingingHookController>();
    EXPECT_EQ(hand.selectedHook.get(), hand.gameObject().GetChild(selection));
}

TEST(WeaponShop, EquipTransitionsSwitchTheRecordTheControlsTheBadgeAndTheHooks) {
    struct Step {
        const char* name;
        int press;      // equip button k, or -1 for the bow's
        int selection;  // what is equipped afterwards
    };
    // The steps run in order in one game, so each starts from what the one before left equipped.
    // Reordering them changes which transitions are covered.
    const Step steps[] = {
        {"bow to weapon 2", 2, 3},
        {"weapon 2 again", 2, 3},
        {"weapon 2 to weapon 0", 0, 1},
        {"weapon 0 to weapon 5", 5, 6},
        {"weapon 5 to the bow", -1, 0},
        {"the bow again", -1, 0},
        {"an unowned weapon's locked button", 3, 0},
        {"bow to weapon 5", 5, 6},
    };
    GameHarness game;
    StartFrom(game, {0, Owning({0, 2, 5}), 0});
    ExpectEquipped(game, 0, "a fresh start");
    OpenWeaponsPage(game);
    // Read while the badge is on the bow's card, as the reference for each later move.
    const float badgeY = Shop(game)
                             .equippedImage->gameObject()
                             .GetComponent<eng::RectTransform>()
                             ->anchoredPosition()
                             .y;
    for (const Step& step : steps) {
        // Drops the earlier plays, so the count below belongs to this step's click alone.
        game.ClearPlays();
        game.h().Run("click " + EquipPath(Shop(game), step.press));
        ExpectEquipped(game, step.selection, step.name);
        // A locked button, and the equipped weapon's, which its badge has replaced, take no
        // click.
        const bool pressable =
            step.press != 3 && std::string(step.name).find("again") == std::string::npos;
        EXPECT_EQ(game.EffectPlays("click"), pressable ? 1 : 0) << step.name;
        const auto* badge =
            Shop(game).equippedImage->gameObject().GetComponent<eng::RectTransform>();
        // Reparenting must leave the badge at the same offset within its new card, or it would
        // drift from step to step.
        EXPECT_EQ(badge->anchoredPosition(), (eng::Vec2{0, badgeY})) << step.name;
    }
}

TEST(WeaponShop, AHandHookShowingWhenTheWeaponChangesGivesWayToTheNewOne) {
    GameHarness game;
    StartFrom(game, {0, Owning({0, 1}), 0});
    game::SwingingHookController& hand = game.FindWired<game::SwingingHookController>();
    // Turns the hand's hook on first, so the two equips below happen while a head is showing.
    hand.SetCurrentHook(true);
    OpenWeaponsPage(game);
    game.h().Run("click " + EquipPath(Shop(game), 0));
    game.h().Run("click " + EquipPath(Shop(game), 1));
    // Sword 1 is selection 2, so only child 2 may be active. The bow's head and sword 0's must
    // both have been switched off on the way.
    for (int i = 0; i < hand.gameObject().childCount(); ++i)
        EXPECT_EQ(hand.gameObject().GetChild(i)->activeSelf(), i == 2) << i;
    // The opposite case: with the hook off, equipping changes the selected head but must not make
    // it appear.
    hand.SetCurrentHook(false);
    game.h().Run("click " + EquipPath(Shop(game), -1));
    for (int i = 0; i < hand.gameObject().childCount(); ++i)
        EXPECT_FALSE(hand.gameObject().GetChild(i)->activeSelf()) << i;
}

TEST(WeaponShop, PurchasesWarnRefuseOrBuyWithoutEquipping) {
    struct Case {
        const char* name;
        int index;
        // Gems relative to the sword's price, so the cases hold if prices change. After a purchase
        // it is also what is left: 700 above the cost leaves 700.
        int gemsAboveCost;
        bool ownedBefore;
        const char* warning;
        bool bought;
    };
    const Case cases[] = {
        {"exactly the cost", 4, 0, false, "", true},
        {"one gem short", 4, -1, false, "Not enough gem!", false},
        {"more than enough", 15, 700, false, "", true},
        {"already owned", 7, 5000, true, "The weapon already purchased!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game;
        const int cost = game::ShopTables::Game().swords[static_cast<size_t>(c.index)].cost;
        const int gems = cost + c.gemsAboveCost;
        StartFrom(game, {gems, c.ownedBefore ? Owning({c.index}) : Owning({}), 0});
        WeaponPurchaseManager& shop = Shop(game);
        game.ClearPlays();
        game.h().Run("invoke WeaponPurchaseManager.CheckPurchase " + std::to_string(c.index));

        const auto k = static_cast<size_t>(c.index);
        const bool owned = c.ownedBefore || c.bought;
        // The click sounds once for refusals too.
        EXPECT_EQ(game.EffectPlays("click"), 1);
        EXPECT_EQ(game.gm().warningText->text, c.warning);
        // A refusal must leave the whole amount: one gem short starts with cost - 1 and ends with
        // cost - 1.
        EXPECT_EQ(game.player().ReturnGemCount(), c.bought ? c.gemsAboveCost : gems);
        EXPECT_EQ(shop.weapons[k].isPurchased, owned);
        // The card swaps its offer for the weapon's class view once the weapon is owned, so
        // exactly one of the two shows.
        EXPECT_EQ(Shown(shop.weaponPurchaseCanvases[k]), !owned);
        EXPECT_EQ(Shown(shop.weaponClassCanvases[k]), owned);
        EXPECT_EQ(shop.weaponEquipButtons[k]->interactable, owned);
        EXPECT_EQ(game.player().ReturnSelectedWeapon(), 0) << "buying does not equip";
        EXPECT_EQ(shop.tempIndex, kBow);
    }
}

TEST(WeaponShop, TheBuyButtonOfACardBuysItsWeapon) {
    GameHarness game;
    // Exactly the price, so the purchase has to leave 0 gems.
    StartFrom(game, {game::ShopTables::Game().swords[9].cost, Owning({}), 0});
    WeaponPurchaseManager& shop = Shop(game);
    OpenWeaponsPage(game);
    eng::GameObject& offer = shop.weaponPurchaseCanvases[9]->gameObject();
    game.h().Run("click " + offer.Path() + "/Buy");
    EXPECT_TRUE(shop.weapons[9].isPurchased);
    EXPECT_EQ(game.player().ReturnGemCount(), 0);
    game.h().Run("click " + EquipPath(shop, 9));
    // Sword 9 is selection 10.
    ExpectEquipped(game, 10, "the bought weapon equipped");
}

TEST(WeaponShop, ARestartWithASwordEquippedRestoresItAndSavesEveryFlag) {
    GameHarness game;
    StartFrom(game, {0, Owning({6, 11}), 0});
    OpenWeaponsPage(game);
    game.h().Run("click " + EquipPath(Shop(game), 6));
    game.gm().RestartLevel();
    // Gives the restarted scene time to come up before it is examined.
    game.Frames(2);
    ExpectEquipped(game, 7, "after the restart");
    EXPECT_EQ(Shop(game).ReturnPurchaseValues(), Owning({6, 11}));
    const std::optional<game::Data> saved = game.privateStore().Load();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ReturnSelectedWeaponIndex(), 7);
    // Vector equality compares length as well, so a list cut after the last owned weapon would
    // fail.
    EXPECT_EQ(saved->ReturnSignedWeapon(), Owning({6, 11})) << "one flag per weapon";
}

TEST(WeaponShop, ASaveThatDoesNotFitTheListStartsWithTheBowAndKeepsWhatItOwns) {
    struct Case {
        const char* name;
        std::optional<std::vector<bool>> purchased;
        int selected;
        std::vector<bool> owned;
    };
    std::vector<bool> first3 = Owning({0, 2});
    // Selection 10 is sword 9, beyond a three-flag list; selection 5 is sword 4, which is within
    // the list but not owned. `kWeaponCount` is the last valid selection, so one more is the first
    // past the end.
    const Case cases[] = {
        {"three flags, weapon 9 chosen", std::vector<bool>{true, false, true}, 10, first3},
        {"no flags, weapon 0 chosen", std::nullopt, 1, Owning({})},
        {"an unowned weapon chosen", Owning({1}), 5, Owning({1})},
        {"past the list", Owning({1}), kWeaponCount + 1, Owning({1})},
        {"negative", Owning({1}), -3, Owning({1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game;
        StartFrom(game, {120, c.purchased, c.selected});
        ExpectEquipped(game, 0, "the first frame");
        EXPECT_EQ(Shop(game).ReturnPurchaseValues(), c.owned);
        EXPECT_EQ(game.player().ReturnGemCount(), 120) << "the rest of the record stays";
    }
}

TEST(WeaponShop, AShortSaveWithAMissingChoicePlaysARunWithTheBow) {
    GameHarness game;
    // Selection 9 is sword 8, for which the three flags hold no entry.
    StartFrom(game, {0, std::vector<bool>{true, false, true}, 9});
    game.Named();
    game.gm().Play();
    game.Frames(40);
    game.h().Run("key Space");
    game.Frames(20);
    game.h().Run("invoke GrapplingHook.ThrowHook");
    game.Frames(30);
    EXPECT_FALSE(game.player().ReturnIsOver());
    // The run must have used a real head, the bow's at child 0, and not one looked up from the
    // saved selection.
    EXPECT_EQ(game.FindWired<game::GrapplingHook>().archerWeapon.get(),
              game.FindWired<game::GrapplingHook>().archerWeaponParent->GetChild(0));
    game.gm().RestartLevel();
    game.Frames(2);
    const std::optional<game::Data> saved = game.privateStore().Load();
    ASSERT_TRUE(saved);
    // The corrected state is what gets written back: the choice becomes 0 and the three flags grow
    // to one per weapon.
    EXPECT_EQ(saved->ReturnSelectedWeaponIndex(), 0);
    EXPECT_EQ(saved->ReturnSignedWeapon(), Owning({0, 2}));
}

}  // namespace

namespace {

TEST(WeaponShop, AutomationBuysEquipsAndShowsTheWeaponsAsTheirFields) {
    GameHarness game;
    StartFrom(game, {game::ShopTables::Game().swords[0].cost, Owning({3}), 0});
    game.h().Run("invoke WeaponPurchaseManager.CheckPurchase 0");
    const eng::Json weapons = game.h().Inspect("WeaponPurchaseManager")[0]["fields"]["weapons"];
    ASSERT_EQ(weapons.size(), game::ShopTables::Game().swords.size());
    // Compares the whole object, so an additional or renamed field fails here as well.
    EXPECT_EQ(weapons[0], (eng::Json{{"cost", game::ShopTables::Game().swords[0].cost},
                                     {"isPurchased", true}}));
    EXPECT_EQ(weapons[3]["isPurchased"], true);
    EXPECT_EQ(weapons[1]["isPurchased"], false);

    OpenWeaponsPage(game);
    game.h().Run("click " + EquipPath(Shop(game), 3));
    EXPECT_EQ(game.player().ReturnSelectedWeapon(), 4);
    game.h().Run("invoke WeaponPurchaseManager.EquipBow");
    EXPECT_EQ(game.player().ReturnSelectedWeapon(), 0);

    // Empties the output gathered so far, so that the parse below sees a single JSON value.
    // `AssignPurchasedValues` must print nothing for the same reason.
    game.h().TakeOutput();
    // Only two flags are given. Weapons 0 and 3, owned until now, must both end up not owned: 0 by
    // its explicit false, 3 because it lies past the list.
    game.h().Run("invoke WeaponPurchaseManager.AssignPurchasedValues false true");
    game.h().Run("invoke WeaponPurchaseManager.ReturnPurchaseValues");
    EXPECT_EQ(eng::Json::parse(game.h().TakeOutput()), eng::Json(Owning({1})))
        << "flags past the given ones read as not owned";
}

}  // namespace
