// The upgrade ladders and the two unlocks: purchases and their warnings, what the page shows at
// each level, levels loaded from the save (also ones outside the ladder), and what an unlock
// switches at once.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettings.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/DisplayFormats.h"
#include "game/persistence/SaveLoad.h"
#include "game/scenes/GameHarness.h"

namespace {

using game::UpgradeManager;
using game_testing::GameHarness;

// The tests fill this by position, so the order of the fields matters: {0, 0, 4, true} means no
// gems, wing level 0, shield level 4 and the force field owned. The defaults describe a player who
// has bought nothing.
struct Saved {
    int gems = 0;
    int wingIndex = 0;
    int shieldIndex = 0;
    bool forceField = false;
    bool enemyTracing = false;
    bool shieldCharge = false;
};

// The page starts from this save.
void StartFrom(GameHarness& game, const Saved& s) {
    game::Data data;
    data.SetGem(s.gems);
    data.SetWingIndex(s.wingIndex);
    data.SetShieldIndex(s.shieldIndex);
    data.SetForceFieldValue(s.forceField);
    data.SetEnemyTracingValue(s.enemyTracing);
    data.SetShieldValue(s.shieldCharge);
    data.SetUsername("Ann");
    game.StartFrom(data);
}

// The tests call this again after StartFrom instead of keeping a reference across it.
UpgradeManager& Upgrades(GameHarness& game) {
    return game.FindWired<UpgradeManager>();
}

// Both conditions must hold, so a group that is half faded, or visible but not usable, counts as
// not shown.
bool Shown(const eng::Ref<eng::CanvasGroup>& group) {
    return group->alpha() == 1 && group->interactable;
}

// The values index the list of operation names in the purchase test, so the two must keep the same
// order.
enum class Buy { Wing, Shield, ForceField, EnemyTracing };

// The gems in the saved part are overwritten by the test, which works the balance out from the
// price.
struct PurchaseCase {
    const char* name;
    Buy buy;
    Saved saved;
    int gemsAbovePrice;  // the balance, as the price of what is bought plus this
    bool bought;
    const char* warning;  // "" for none
};

// The price of what `buy` offers at the saved levels; a complete ladder has none.
int PriceOf(const UpgradeManager& u, Buy buy, const Saved& s) {
    switch (buy) {
        case Buy::Wing:
            // A level below the ladder buys the first step, so -3 costs the price of entry 0. At
            // the top or above nothing is for sale, and the first price just serves as a base for
            // the balance.
            return s.wingIndex >= 0 && s.wingIndex < UpgradeManager::kMaxLevel
                       ? u.wingUpgrades[s.wingIndex].price
                       : u.wingUpgrades[0].price;
        case Buy::Shield:
            // A complete shield ladder counts as price 0, so the surplus alone becomes the
            // balance. Levels below 0 are not guarded here and must not be used in a shield case.
            return s.shieldIndex < UpgradeManager::kMaxLevel ? u.shieldUpgrades[s.shieldIndex].price
                                                             : 0;
        case Buy::ForceField:
            return UpgradeManager::kForceFieldPrice;
        case Buy::EnemyTracing:
            return UpgradeManager::kEnemyTracingPrice;
    }
    // Reached just when the value is none of the enumerators.
    return 0;
}

class Purchases : public testing::TestWithParam<PurchaseCase> {};

// Click sound, the preconditions in their order, a balance equal to the price suffices, one
// subtraction; a refused purchase changes nothing.
TEST_P(Purchases, FollowTheOrderOfTheirChecks) {
    const PurchaseCase& c = GetParam();
    GameHarness game;
    // The ladders are scene data: read the price from the page before the save is written.
    const int price = PriceOf(Upgrades(game), c.buy, c.saved);
    Saved saved = c.saved;
    // A surplus of 0 tests the exact price, and -1 leaves the player one gem short.
    saved.gems = price + c.gemsAbovePrice;
    StartFrom(game, saved);
    UpgradeManager& u = Upgrades(game);
    game::CharacterController2D& player = game.player();
    // Forgets earlier sounds, so the count below covers this purchase alone.
    game.ClearPlays();
    const char* ops[] = {"UpgradeWing", "UpgradeShield", "UnlockForceField", "UnlockEnemyTracing"};
    game.h().Run(std::string("invoke UpgradeManager.") + ops[static_cast<int>(c.buy)]);

    // The click is heard for refused purchases too.
    EXPECT_EQ(game.EffectPlays("click"), 1);
    EXPECT_EQ(game.gm().warningText->text, c.warning);
    // A purchase takes the price off once: price + surplus - price leaves the surplus. A refusal
    // leaves the whole balance.
    EXPECT_EQ(player.ReturnGemCount(), c.bought ? c.gemsAbovePrice : saved.gems);
    const int levelUp = c.bought ? 1 : 0;
    // A purchase counts from the usable level, not the stored one: stored -3 is used as 0 and
    // becomes 1, not -2.
    const int wingFrom = UpgradeManager::UsableLevel(c.saved.wingIndex);
    EXPECT_EQ(u.wingIndex, c.buy == Buy::Wing && c.bought ? wingFrom + 1 : c.saved.wingIndex)
        << "a stored level outside the ladder stays until a purchase changes it";
    EXPECT_EQ(u.shieldIndex, c.saved.shieldIndex + (c.buy == Buy::Shield ? levelUp : 0));
    EXPECT_EQ(player.ReturnForceField(),
              c.saved.forceField || (c.buy == Buy::ForceField && c.bought));
    EXPECT_EQ(player.ReturnEnemyTracing(),
              c.saved.enemyTracing || (c.buy == Buy::EnemyTracing && c.bought));
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores. Where two checks would fail at once, the expected warning shows which runs
// first: shield level 3 with one gem too few complains about the shield. An unlock already owned
// is refused without a warning.
INSTANTIATE_TEST_SUITE_P(
    Upgrades, Purchases,
    testing::Values(
        PurchaseCase{"WingExactPrice", Buy::Wing, {}, 0, true, ""},
        PurchaseCase{"WingOneShort", Buy::Wing, {}, -1, false, "Not enough gem!"},
        PurchaseCase{"WingLastStep", Buy::Wing, {0, 3}, 0, true, ""},
        PurchaseCase{"WingComplete", Buy::Wing, {0, 4}, 99999, false, "Maximum upgrade!"},
        PurchaseCase{
            "WingStoredAboveTheLadder", Buy::Wing, {0, 9}, 99999, false, "Maximum upgrade!"},
        PurchaseCase{"WingStoredBelowTheLadder", Buy::Wing, {0, -3}, 0, true, ""},
        PurchaseCase{"ShieldExactPrice", Buy::Shield, {}, 0, true, ""},
        PurchaseCase{"ShieldOneShort", Buy::Shield, {0, 0, 2}, -1, false, "Not enough gem!"},
        PurchaseCase{"ShieldComplete", Buy::Shield, {0, 0, 4}, 99999, false, "Maximum upgrade!"},
        PurchaseCase{"ForceFieldBelowFullShield",
                     Buy::ForceField,
                     {0, 0, 3},
                     30000,
                     false,
                     "Shield must be at maximum upgrade!"},
        PurchaseCase{"ForceFieldShieldCheckComesFirst",
                     Buy::ForceField,
                     {0, 0, 3},
                     -1,
                     false,
                     "Shield must be at maximum upgrade!"},
        PurchaseCase{"ForceFieldExactPrice", Buy::ForceField, {0, 0, 4}, 0, true, ""},
        PurchaseCase{
            "ForceFieldOneShort", Buy::ForceField, {0, 0, 4}, -1, false, "Not enough gem!"},
        PurchaseCase{"ForceFieldOwned", Buy::ForceField, {0, 0, 4, true}, 30000, false, ""},
        PurchaseCase{"EnemyTracingExactPrice", Buy::EnemyTracing, {}, 0, true, ""},
        PurchaseCase{"EnemyTracingOneShort", Buy::EnemyTracing, {}, -1, false, "Not enough gem!"},
        PurchaseCase{
            "EnemyTracingOwned", Buy::EnemyTracing, {0, 0, 0, false, true}, 30000, false, ""}),
    [](const testing::TestParamInfo<PurchaseCase>& info) { return info.param.name; });

TEST(Upgrades, TheLaddersMakeASteadyProgression) {
    GameHarness game;
    const UpgradeManager& u = Upgrades(game);
    for (const auto* ladder : {&u.wingUpgrades, &u.shieldUpgrades}) {
        // Five entries serve four purchases: the last one supplies what the page shows at the top
        // level.
        ASSERT_EQ(ladder->size(), 5u);
        // Stops before the fifth entry, which is never bought, so its price and effectiveness need
        // not continue the rise.
        for (int k = 1; k < UpgradeManager::kMaxLevel; ++k) {
            EXPECT_GT((*ladder)[k].price, (*ladder)[k - 1].price);
            EXPECT_GT((*ladder)[k].effectiveness, (*ladder)[k - 1].effectiveness);
        }
    }
    EXPECT_GT(u.wingUpgrades[0].effectiveness, UpgradeManager::kBaseWingDistance);
    EXPECT_GT(u.shieldUpgrades[0].effectiveness, UpgradeManager::kBaseShieldSpan);
}

TEST(Upgrades, BuyingTheFirstWingStepShowsEntryOneAndTheNewDistance) {
    GameHarness game;
    const int price = Upgrades(game).wingUpgrades[0].price;
    // Ten gems over the price, which the counter must show as x10 after the purchase.
    StartFrom(game, {price + 10});
    UpgradeManager& u = Upgrades(game);
    // At level 0 no entry applies yet, so the base distance and span hold while entry 0 is what
    // the page offers.
    EXPECT_EQ(u.ReturnTargetDistance(), 300);
    EXPECT_EQ(u.ReturnShieldSpan(), 3);
    EXPECT_EQ(u.wingDistanceText->text, "(300m)");
    EXPECT_EQ(u.wingUpgradeDescription->text, u.wingUpgrades[0].description);

    game.h().Run("invoke UpgradeManager.UpgradeWing");
    // After the step, entry 0 gives the distance in force and entry 1 is the next offer, so the
    // labels draw on two different entries.
    const game::Upgrade& next = u.wingUpgrades[1];
    EXPECT_EQ(u.ReturnTargetDistance(), u.wingUpgrades[0].effectiveness);
    EXPECT_EQ(u.wingDistanceText->text, game::FormatWingDistance(u.wingUpgrades[0].effectiveness));
    EXPECT_EQ(u.wingUpgradeDescription->text, next.description);
    EXPECT_EQ(u.wingUpgradePrice->text, std::to_string(next.price));
    EXPECT_EQ(u.wingUpgradeBarArtwork->sprite.name, next.upgradeBarArtwork.name);
    EXPECT_EQ(game.gm().gemText->text, "x10");
}

// Loaded levels fill the labels; one outside 0..4 is shown and used as the nearest level while
// the stored value is saved back unchanged.
TEST(Upgrades, LoadedLevelsFillThePageAndStrayOnesAreHeldToTheLadder) {
    struct Case {
        int stored;
        int usable;
    };
    // Stored 7 is used as 4 and stored -2 as 0. Both ladders get the same level, which lets one
    // case check the two of them.
    for (const Case& c : {Case{2, 2}, Case{4, 4}, Case{7, 4}, Case{-2, 0}}) {
        SCOPED_TRACE(c.stored);
        GameHarness game;
        StartFrom(game, {0, c.stored, c.stored});
        UpgradeManager& u = Upgrades(game);
        EXPECT_EQ(u.wingUpgradeDescription->text, u.wingUpgrades[c.usable].description);
        EXPECT_EQ(u.shieldUpgradePrice->text, std::to_string(u.shieldUpgrades[c.usable].price));
        EXPECT_EQ(u.shieldUpgradeBarArtwork->sprite.name,
                  u.shieldUpgrades[c.usable].upgradeBarArtwork.name);
        // The effect comes from the entry below the level: level 2 uses entry 1, and level 7, held
        // to 4, uses entry 3. Level 0 has no entry below it and falls back to the base value.
        const float distance = c.usable == 0 ? 300 : u.wingUpgrades[c.usable - 1].effectiveness;
        EXPECT_EQ(u.ReturnTargetDistance(), distance);
        EXPECT_EQ(u.wingDistanceText->text, game::FormatWingDistance(distance));
        EXPECT_EQ(u.ReturnShieldSpan(),
                  c.usable == 0 ? 3 : u.shieldUpgrades[c.usable - 1].effectiveness);

        // Copies the live values into the save data, where the stray level must appear as it was
        // stored, not as it was used.
        game.player().AssignValuesToData();
        EXPECT_EQ(game.player().data.ReturnWingIndex(), c.stored);
        EXPECT_EQ(game.player().data.ReturnShieldIndex(), c.stored);
    }
}

// A ladder's row offers its next step with a price and an upgrade button; at the top of the
// ladder it shows MAX instead, whether the save brought it there or the last step was just bought.
TEST(Upgrades, ACompleteLadderShowsMaxInsteadOfAPriceAndAnUpgradeButton) {
    struct Case {
        const char* row;
        int level;
        bool buyOneStep;
        bool complete;
    };
    // For each row: one step below the top, loaded at the top, and brought to the top by a
    // purchase.
    const Case cases[] = {
        {"Wings", 3, false, false},  {"Wings", 4, false, true},  {"Wings", 3, true, true},
        {"Shield", 3, false, false}, {"Shield", 4, false, true}, {"Shield", 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " from level " + std::to_string(c.level) +
                     (c.buyOneStep ? " and one step bought" : ""));
        GameHarness game;
        const bool wing = std::string(c.row) == "Wings";
        // The level goes to the ladder under test and the other stays at 0, with gems enough for
        // the step some cases buy.
        StartFrom(game, {100000, wing ? c.level : 0, wing ? 0 : c.level});
        // The rows lie inside the store, so it is opened before asking what is drawn or clicking
        // there.
        game.h().Run("click Canvas/Menu/Elements/Store");
        UpgradeManager& u = Upgrades(game);
        eng::Button& button = wing ? *u.wingUpgradeButton : *u.shieldUpgradeButton;
        if (c.buyOneStep)
            game.h().Run("click " + button.gameObject().Path());
        const eng::GameObject& price =
            (wing ? u.wingUpgradePrice : u.shieldUpgradePrice)->gameObject();
        const eng::GameObject* max =
            game.scene().Find(std::string("Canvas/Menu/Store/Panel/Upgrades/") + c.row + "/Max");
        ASSERT_NE(max, nullptr);
        EXPECT_EQ(game_testing::Drawn(price), !c.complete);
        EXPECT_EQ(game_testing::Drawn(button.gameObject()), !c.complete);
        EXPECT_EQ(game_testing::Drawn(*max), c.complete);
        if (c.complete) {
            const int gems = game.player().ReturnGemCount();
            // Opening the store and buying a step may have played clicks, which must not count
            // against the hidden button.
            game.ClearPlays();
            game.h().Run("click " + button.gameObject().Path());
            EXPECT_EQ(game.player().ReturnGemCount(), gems) << "the hidden button takes no click";
            EXPECT_EQ(game.EffectPlays("click"), 0);
        }
    }
}

TEST(Upgrades, TheShieldLastsTheSpanOfItsLevel) {
    GameHarness game;
    // Shield level 2 with a charge in hand; without the charge there would be no shield to raise.
    StartFrom(game, {0, 0, 2, false, false, true});
    const float span = Upgrades(game).shieldUpgrades[1].effectiveness;
    ASSERT_EQ(Upgrades(game).ReturnShieldSpan(), span);
    game.gm().Play();
    // Lets the menu give way to the run before the button is pressed.
    game.Frames(40);
    game.h().Run("press CharacterController2D.shieldButton");
    game::CharacterController2D& player = game.player();
    ASSERT_TRUE(player.shield->activeSelf());
    // The harness runs 60 frames a second. A span of 5 s would make 300 frames, with the shield
    // looked at after 294 and again after 315, the last 15 being left for its closing.
    const int frames = static_cast<int>(span * 60);
    game.Frames(frames - 6);
    EXPECT_TRUE(player.shield->activeSelf()) << "still up a tenth of a second before its span";
    game.Frames(6 + 15);
    EXPECT_FALSE(player.shield->activeSelf()) << "closed once its span and the closing passed";
}

TEST(Upgrades, TheForceFieldSwapsTheProtectionButtonAtOnce) {
    GameHarness game;
    // Shield level 4 is required for this purchase, and the balance is exactly the price, so no
    // gems remain.
    StartFrom(game, {UpgradeManager::kForceFieldPrice, 0, 4});
    UpgradeManager& u = Upgrades(game);
    game::GameManager& gm = game.gm();
    ASSERT_TRUE(Shown(gm.shieldButtonCanvas));
    // Of the two canvases, entry 0 is the offer and entry 1 the owned state; the purchase swaps
    // them.
    ASSERT_TRUE(Shown(u.forceFieldPurchaseCanvases[0]));
    game.h().Run("click Canvas/Menu/Elements/Store");
    game.h().Run("click UpgradeManager.forceFieldPurchaseButton");
    EXPECT_EQ(game.player().ReturnGemCount(), 0);
    // No frame has run since the click, so the swap has to happen within the purchase itself.
    EXPECT_FALSE(Shown(gm.shieldButtonCanvas));
    EXPECT_TRUE(Shown(gm.forceFieldButtonCanvas));
    EXPECT_FALSE(Shown(u.forceFieldPurchaseCanvases[0]));
    EXPECT_TRUE(Shown(u.forceFieldPurchaseCanvases[1]));
}

TEST(Upgrades, AProtectionChargeHeldAtTheForceFieldsPurchaseIsUsableAsTheForceField) {
    GameHarness game;
    // The last value is the charge, earned while the player still had the ordinary shield.
    StartFrom(game, {UpgradeManager::kForceFieldPrice, 0, 4, false, false, true});
    game::CharacterController2D& player = game.player();
    ASSERT_TRUE(player.shieldButton->interactable);
    game.h().Run("click Canvas/Menu/Elements/Store");
    game.h().Run("click UpgradeManager.forceFieldPurchaseButton");
    EXPECT_TRUE(player.forceFieldButton->interactable) << "the held charge's button is usable";
    EXPECT_TRUE(player.forceFieldButton->target()->raycastTarget);
    game.h().Run("click Canvas/Menu/Store/Panel/Close");
    game.gm().Play();
    game.Frames(40);
    game.h().Run("key S");
    // The key press is acted on when a frame runs.
    game.Frames(1);
    EXPECT_TRUE(player.forceField->activeSelf()) << "the protection key raises the force field";
    // Raising the force field uses up the same charge the shield would have used.
    EXPECT_FALSE(player.hasShield);
}

TEST(Upgrades, OwnedUnlocksShowTheirOwnedStateFromTheFirstFrame) {
    GameHarness game;
    // Both unlocks come from the save, and the checks follow without a further frame, so the page
    // must be right as soon as it has started.
    StartFrom(game, {0, 0, 4, true, true});
    UpgradeManager& u = Upgrades(game);
    EXPECT_TRUE(Shown(u.forceFieldPurchaseCanvases[1]));
    EXPECT_FALSE(Shown(u.forceFieldPurchaseCanvases[0]));
    EXPECT_TRUE(Shown(u.etxPurchaseCanvases[1]));
    EXPECT_FALSE(Shown(u.etxPurchaseCanvases[0]));
    EXPECT_TRUE(Shown(game.gm().forceFieldButtonCanvas));
}

TEST(Upgrades, BoughtLevelsReachTheSave) {
    GameHarness game;
    StartFrom(game, {100000});
    game.h().Run("invoke UpgradeManager.UpgradeWing");
    // Two shield steps against one wing step, so levels saved under each other's name would be
    // noticed.
    game.h().Run("invoke UpgradeManager.UpgradeShield");
    game.h().Run("invoke UpgradeManager.UpgradeShield");
    game.player().SaveAllProgress();
    // Reads the save back from the store, so the levels are checked after writing and loading, not
    // in the player's memory.
    const auto loaded = game.privateStore().Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->ReturnWingIndex(), 1);
    EXPECT_EQ(loaded->ReturnShieldIndex(), 2);
}

TEST(Upgrades, InspectShowsTheLadderEntriesAsTheirFields) {
    GameHarness game;
    const eng::Json shown = game.h().Inspect("UpgradeManager");
    ASSERT_EQ(shown.size(), 1u);
    // An entry appears as an object with named fields, and its artwork as the sprite's name.
    const eng::Json& entry = shown[0]["fields"]["wingUpgrades"][0];
    const game::Upgrade& first = Upgrades(game).wingUpgrades[0];
    EXPECT_EQ(entry["description"], first.description);
    EXPECT_EQ(entry["effectiveness"], first.effectiveness);
    EXPECT_EQ(entry["price"], first.price);
    EXPECT_EQ(entry["upgradeBarArtwork"], first.upgradeBarArtwork.name);
    EXPECT_EQ(shown[0]["fields"]["shieldUpgrades"].size(), 5u);
}

}  // namespace
