// The wing and protection charges: buying and granting them, the lock rules of the skill and store
// buttons, and the lifecycles of the shield and the force field against real contacts.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettings.h"
#include "game/hazards/FlamingArrowController.h"
#include "game/persistence/SaveLoad.h"
#include "game/scenes/GameHarness.h"
#include "game/world/TrapRendering.h"

namespace {

using game_testing::GameHarness;

// The defaults describe a player with nothing, so {} and {600} are valid records. The order
// matters for positional use: {0, false, true, true} holds a protection charge and owns the force
// field. That ownership is no charge itself; it decides which button the protection charge
// unlocks.
struct Record {
    int gems = 0;
    bool wing = false;
    bool shield = false;
    bool forceFieldOwned = false;
};

// The player starts from this save.
void StartFrom(GameHarness& game, const Record& r) {
    game::Data data;
    data.SetGem(r.gems);
    data.SetWingValue(r.wing);
    data.SetShieldValue(r.shield);
    data.SetForceFieldValue(r.forceFieldOwned);
    // Without a name Play would open the username panel instead of starting the run.
    data.SetUsername("Ann");
    game.StartFrom(data);
}

// Play pressed and the menu gone: the skill buttons take input.
void StartRun(GameHarness& game) {
    game.gm().Play();
    game.Frames(40);
}

// Usable as a skill button: pressable and its image catching touches.
bool Usable(const eng::Ref<eng::Button>& button) {
    // The two are checked together because a button may refuse presses while its image still
    // catches touches, which would then not reach what lies beneath.
    return button->interactable && button->target()->raycastTarget;
}

// A small trigger with a tag, where a hazard of that kind would touch; a trap with the component
// that keeps it on its tile.
eng::GameObject& Hazard(GameHarness& game, const std::string& tag, eng::Vec3 at) {
    // The scene owns the object and the caller gets a reference. Callers place it about 0.7 to 0.8
    // units from the player, so that it touches the protection before it touches the body.
    eng::GameObject& hazard = game.scene().CreateObject("Test" + tag);
    hazard.tag = tag;
    if (tag == "Trap")
        hazard.AddComponent<game::TrapRendering>();
    auto& box = hazard.AddComponent<eng::BoxCollider2D>();
    box.size = {0.2f, 0.2f};
    box.isTrigger = true;
    hazard.transform().SetPosition(at);
    return hazard;
}

eng::Vec3 PlayerAt(GameHarness& game) {
    return game.player().gameObject().transform().position();
}

// One saved record and the locks expected from it. Each offers flag stands for two buttons, the
// one paid with gems and the one paid with an advertisement, which must agree.
struct LockCase {
    Record record;
    bool wingUsable, shieldUsable, forceFieldUsable;
    bool wingOffersOpen, protectionOffersOpen;
};

class FirstFrameLocks : public testing::TestWithParam<LockCase> {};

// The first frame makes each skill button usable exactly while its charge is held (the force
// field's once owned, the shield's otherwise; the other stays as authored, locked) and locks the
// offers of a charge already held.
TEST_P(FirstFrameLocks, FollowTheChargesHeld) {
    // No run is started here: the locks must already be right in the menu, where the store is open
    // to the player.
    const LockCase& c = GetParam();
    GameHarness game;
    StartFrom(game, c.record);
    game::CharacterController2D& player = game.player();
    game::GameManager& gm = game.gm();
    EXPECT_EQ(Usable(player.wingButton), c.wingUsable);
    EXPECT_EQ(Usable(player.shieldButton), c.shieldUsable);
    EXPECT_EQ(Usable(player.forceFieldButton), c.forceFieldUsable);
    EXPECT_EQ(gm.wingGemButton->interactable, c.wingOffersOpen);
    EXPECT_EQ(gm.wingAdsButton->interactable, c.wingOffersOpen);
    EXPECT_EQ(gm.forceFieldGemButton->interactable, c.protectionOffersOpen);
    EXPECT_EQ(gm.forceFieldAdsButton->interactable, c.protectionOffersOpen);
    EXPECT_EQ(player.wingsAnimator->gameObject().activeSelf(), c.record.wing)
        << "the wings show while a charge is held";
}

// The wing columns depend on the wing alone: its button is usable exactly when its offers are
// closed. A protection charge closes the protection offers and unlocks one button, the shield's in
// the third and fourth rows and the force field's in the last two, where it is owned.
INSTANTIATE_TEST_SUITE_P(
    Charges, FirstFrameLocks,
    testing::Values(LockCase{{0, false, false, false}, false, false, false, true, true},
                    LockCase{{0, true, false, false}, true, false, false, false, true},
                    LockCase{{0, false, true, false}, false, true, false, true, false},
                    LockCase{{0, true, true, false}, true, true, false, false, false},
                    LockCase{{0, false, true, true}, false, false, true, true, false},
                    LockCase{{0, true, true, true}, true, false, true, false, false}));

TEST(Charges, AWingChargeFor500GemsShowsTheWingsAndLocksItsOffers) {
    GameHarness game;
    StartFrom(game, {600});
    // Opens the store and its page by clicks, so the purchase button is pressed the way a player
    // would reach it.
    game.h().Run("click Canvas/Menu/Elements/Store");
    game.h().Run("click GameManager.coolThingsCanvasButton");
    // The clicks that opened the store made sounds as well. They are cleared so that one click and
    // one wing sound can be expected from the purchase alone.
    game.ClearPlays();
    game.h().Run("click GameManager.wingGemButton");
    game::CharacterController2D& player = game.player();
    // 600 - 500 leaves 100.
    EXPECT_EQ(player.ReturnGemCount(), 100);
    EXPECT_TRUE(player.hasWing);
    EXPECT_TRUE(player.wingsAnimator->gameObject().activeSelf());
    EXPECT_TRUE(Usable(player.wingButton));
    EXPECT_FALSE(game.gm().wingGemButton->interactable);
    EXPECT_FALSE(game.gm().wingAdsButton->interactable);
    EXPECT_EQ(game.EffectPlays("click"), 1);
    EXPECT_EQ(game.EffectPlays("wing"), 1);
    EXPECT_EQ(game.gm().gemText->text, "x100");
}

TEST(Charges, TooFewGemsWarnAndChangeNothing) {
    GameHarness game;
    // One gem below the price of 500. The offer must stay open afterwards, so that the player can
    // try again with more gems.
    StartFrom(game, {499});
    game.h().Run("invoke CharacterController2D.PurchaseForceField");
    game::CharacterController2D& player = game.player();
    EXPECT_EQ(player.ReturnGemCount(), 499);
    EXPECT_FALSE(player.hasShield);
    EXPECT_TRUE(game.gm().forceFieldGemButton->interactable);
    EXPECT_EQ(game.gm().warningText->text, "Not enough gem!");
}

TEST(Charges, AnAdvertisementThatIsNotReadyKeepsTheRewardKindAndGrantsNothing) {
    GameHarness game;
    StartFrom(game, {});
    game.h().Run("invoke GameManager.ShowHideStore");
    game.h().Run("invoke GameManager.ShowCoolThingsCanvas");
    game.h().Run("click GameManager.forceFieldAdsButton");
    // The kind says what a finished advertisement will grant: 2 for the protection, 1 for the
    // wings and 0 for nothing pending. It is set at the click, even though no advertisement is
    // shown.
    EXPECT_EQ(game.player().ReturnRewardedNum(), 2);
    EXPECT_FALSE(game.player().hasShield);
    game.h().Run("click GameManager.wingAdsButton");
    // A later click replaces the kind still waiting, so 2 becomes 1 and does not pile up.
    EXPECT_EQ(game.player().ReturnRewardedNum(), 1);
    EXPECT_FALSE(game.player().hasWing);
    game.h().Run("invoke CharacterController2D.GrabWings");
    EXPECT_EQ(game.player().ReturnRewardedNum(), 0) << "the grant clears the reward kind";
}

TEST(Charges, WithTheForceFieldOwnedABoughtChargeIsTheForceFieldAndNeverTimesOut) {
    GameHarness game;
    // Exactly the price and the force field already owned, so the bought charge has to go to the
    // force field's button.
    StartFrom(game, {500, false, false, true});
    game.h().Run("invoke CharacterController2D.PurchaseForceField");
    StartRun(game);
    // What the upgrades show in place of the shield's button once the force field is owned.
    game.gm().SetCanvas(*game.gm().shieldButtonCanvas, false);
    game.gm().SetCanvas(*game.gm().forceFieldButtonCanvas, true);
    game::CharacterController2D& player = game.player();
    EXPECT_TRUE(Usable(player.forceFieldButton));
    EXPECT_FALSE(Usable(player.shieldButton));
    game.h().Run("press CharacterController2D.forceFieldButton");
    EXPECT_TRUE(player.forceField->activeSelf());
    // Both protections draw on the same charge, hasShield, and opening the force field uses it up.
    EXPECT_FALSE(player.hasShield);
    EXPECT_FALSE(Usable(player.forceFieldButton));
    // 600 frames are 10 seconds, more than three times the 3 seconds after which a shield closes.
    game.Frames(60 * 10);
    EXPECT_TRUE(player.forceField->activeSelf());
}

TEST(Charges, UsingTheWingChargeLeavesTheProtectionChargeAndItsButton) {
    GameHarness game;
    StartFrom(game, {0, true, true});
    StartRun(game);
    game.h().Run("press CharacterController2D.wingButton");
    game::CharacterController2D& player = game.player();
    EXPECT_FALSE(player.hasWing);
    EXPECT_TRUE(player.IsWingActive());
    // The two charges are separate: the press clears hasWing and locks its own button, and must
    // not refresh the other one into a locked state.
    EXPECT_TRUE(player.hasShield);
    EXPECT_TRUE(Usable(player.shieldButton));
    EXPECT_FALSE(Usable(player.wingButton));
}

TEST(Charges, SkillButtonsAndTheirKeysDoNothingWithoutACharge) {
    GameHarness game;
    StartFrom(game, {});
    StartRun(game);
    game::CharacterController2D& player = game.player();
    // Invoking the methods goes around the locked buttons, so the methods themselves have to check
    // for a charge. The keys W and S that follow are a second way past the buttons.
    for (const char* op : {"ActivateWingBoost", "ActivateShield", "ActivateForceField"})
        game.h().Run(std::string("invoke CharacterController2D.") + op);
    game.h().Run("key W");
    game.h().Run("key S");
    EXPECT_FALSE(player.IsWingActive());
    // A refused wing boost must not launch the player either.
    EXPECT_FALSE(player.IsFirst());
    EXPECT_FALSE(player.shield->activeSelf());
    EXPECT_FALSE(player.forceField->activeSelf());
}

// Starts each test in a run with one shield charge and no force field owned. The sound counts
// begin at zero, so the first forceField sound is the opening one.
class Protections : public testing::Test {
  protected:
    GameHarness game;
    void SetUp() override {
        StartFrom(game, {0, false, true});
        StartRun(game);
        game.ClearPlays();
    }
};

// The pending timed close is stopped by the hit, so the shield closes once, with one sound.
TEST_F(Protections, AShieldHitJustBeforeItsSpanEndsClosesItOnce) {
    game::CharacterController2D& player = game.player();
    game.h().Run("press CharacterController2D.shieldButton");
    ASSERT_TRUE(player.shield->activeSelf());
    EXPECT_EQ(game.EffectPlays("forceField"), 1);
    game.Step(147);  // 2.94 s of the 3 s span
    // Touches the right side of the shield while the body stays clear. One step is enough for the
    // contact to be reported.
    eng::GameObject& arrow = Hazard(game, "Arrow", PlayerAt(game) + eng::Vec3{0.7f, 0, 0});
    game.Step(1);
    EXPECT_FALSE(arrow.activeSelf()) << "the arrow vanishes";
    EXPECT_TRUE(player.dodged);
    EXPECT_TRUE(player.shield->GetComponent<eng::Animator>()->GetBool("isFinish"));
    // 25 steps are 0.5 s, which takes the time to about 3.46 s after the opening. That covers the
    // closing animation, the 0.1 s dodge and the moment of the timed close; if that close were
    // still pending, it would add a third sound.
    game.Step(25);
    EXPECT_FALSE(player.shield->activeSelf());
    EXPECT_FALSE(player.dodged) << "the dodge lasts 0.1 s";
    EXPECT_FALSE(player.ReturnIsOver());
    EXPECT_EQ(game.EffectPlays("forceField"), 2) << "one opening and one closing sound";
}

// A pooled flaming arrow of the scene, set off just right of the player at its height.
TEST_F(Protections, AFlamingArrowFlyingIntoTheShieldVanishesAndThePlayerLives) {
    game::CharacterController2D& player = game.player();
    game.h().Run("key S");
    ASSERT_TRUE(player.shield->activeSelf()) << "the protection key raises the shield";
    eng::GameObject& arrow = game.Find<game::FlamingArrowController>().gameObject();
    // Placed while still inactive, so that the arrow starts its flight from here and not from its
    // place in the pool.
    arrow.transform().SetPosition(PlayerAt(game) + eng::Vec3{2, 0, 0});
    arrow.SetActive(true);
    // Waits up to 40 frames for the arrow to cover the 2 units and meet the shield, and stops as
    // soon as it has vanished.
    for (int i = 0; i < 40 && arrow.activeSelf(); ++i)
        game.Frames(1);
    EXPECT_FALSE(arrow.activeSelf());
    EXPECT_FALSE(player.ReturnIsOver());
    // Half a second for the shield to finish closing. The player must be alive after that too,
    // since the hit closes the shield but must not end the run.
    game.Frames(30);
    EXPECT_FALSE(player.shield->activeSelf());
    EXPECT_FALSE(player.ReturnIsOver());
    EXPECT_EQ(game.EffectPlays("forceField"), 2) << "one opening and one closing sound";
}

TEST_F(Protections, AShieldLeftAloneClosesAfterThreeSeconds) {
    game::CharacterController2D& player = game.player();
    game.h().Run("invoke CharacterController2D.ActivateShield");
    // A step is 0.02 s, so 149 steps end at 2.98 s, just before the close, and two more reach 3.02
    // s, just after it.
    game.Step(149);
    EXPECT_FALSE(player.shield->GetComponent<eng::Animator>()->GetBool("isFinish"));
    game.Step(2);
    EXPECT_TRUE(player.shield->GetComponent<eng::Animator>()->GetBool("isFinish"));
    // The isFinish flag starts the closing animation, and the shield object is deactivated at its
    // end, here within 8 steps or 0.16 s.
    game.Step(8);
    EXPECT_FALSE(player.shield->activeSelf());
    EXPECT_EQ(game.EffectPlays("forceField"), 2);
}

// The trap stays; the player, touching it right after the field did, survives.
TEST_F(Protections, ATrapClosesTheForceFieldAndStaysWhileThePlayerSurvivesIt) {
    game::CharacterController2D& player = game.player();
    // Ownership is switched on during the run, so the shield charge from SetUp now opens the force
    // field.
    player.SetForceField(true);
    game.h().Run("invoke CharacterController2D.ActivateForceField");
    ASSERT_TRUE(player.forceField->activeSelf());
    eng::GameObject& trap = Hazard(game, "Trap", PlayerAt(game) + eng::Vec3{0.8f, 0, 0});
    game.Step(1);
    EXPECT_TRUE(player.dodged);
    EXPECT_TRUE(player.forceField->GetComponent<eng::Animator>()->GetBool("forceFieldClosing"));
    // Moves the trap onto the body one step after the field met it. The dodge lasts 0.1 s, or 5
    // steps, so the player is still protected; without it this contact would end the run.
    trap.transform().SetPosition(PlayerAt(game));
    game.Step(1);
    // Unlike an arrow, a bat or a spider, the trap is not deactivated by the protection.
    EXPECT_TRUE(trap.activeSelf());
    EXPECT_FALSE(player.ReturnIsOver());
    game.Step(10);
    EXPECT_FALSE(player.forceField->activeSelf());
    // The one sound counted is the opening; a shield would have made two by now.
    EXPECT_EQ(game.EffectPlays("forceField"), 1) << "the force field closes without a sound";
}

TEST_F(Protections, BatsAndSpidersAreRemovedByTheShield) {
    game::CharacterController2D& player = game.player();
    for (const char* tag : {"Bat", "Spider"}) {
        // Raising the shield uses up the charge, so the second pass needs a new one.
        player.hasShield = true;
        game.h().Run("invoke CharacterController2D.ActivateShield");
        eng::GameObject& hazard = Hazard(game, tag, PlayerAt(game) + eng::Vec3{-0.7f, 0.2f, 0});
        game.Step(1);
        EXPECT_FALSE(hazard.activeSelf()) << tag;
        // 20 steps let the shield finish closing, so the spider meets a newly raised shield and
        // not the rest of the one that met the bat.
        game.Step(20);
        EXPECT_FALSE(player.shield->activeSelf()) << tag;
    }
    EXPECT_FALSE(player.ReturnIsOver());
}

}  // namespace
