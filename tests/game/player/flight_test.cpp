// The two flights of a wing charge: the wing boost and, under the hidden condition, the dragon;
// the glide after either until the hook holds; the taps that count towards the condition; and a
// continue or a reload in the middle of a flight.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "game/core/GameSettings.h"
#include "game/hook/GrapplingHook.h"
#include "game/persistence/SaveLoad.h"
#include "game/player/ClickCounter.h"
#include "game/player/DragonMovement.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::Boot;
using game_testing::GameHarness;

// Turns seconds into the frame counts the harness takes, so half a second is 30 frames.
constexpr int kFramesPerSecond = 60;

// A first run of a save holding both charges: Play opens the username panel, which replaces the
// menu's elements, and a name starts the run with those elements left not interactable.
class Flight : public testing::Test {
  protected:
    GameHarness game{game_testing::Setup{}, Boot::Menu};
    // Points into the scene that SetUp started. After a level restart it is stale, and the restart
    // test uses it just as an address to compare.
    game::CharacterController2D* player = nullptr;

    void SetUp() override {
        game::Data data;
        data.SetWingValue(true);
        data.SetShieldValue(true);
        game.StartFrom(data);
        game.gm().Play();
        game.h().Run("type Canvas/Menu/Username/Panel/Field Ann");
        game.h().Run("click Canvas/Menu/Username/Panel/Continue");
        game.Frames(40);
        player = &game.player();
        // Taps count only while the menu's canvas takes no input, so the tap tests would fail for
        // the wrong reason without this.
        ASSERT_FALSE(game.gm().ReturnPregameCanvasInteractable());
    }
    void TapLeftHalf(int times) {
        for (int i = 0; i < times; ++i)
            game.h().Run("tap 400 700");
    }
    eng::Rigidbody2D& body() { return game.body(); }
    // Looks the dragon up on each call, which keeps it usable after a scene reload.
    eng::GameObject& dragon() { return game.Find<game::DragonMovement>().gameObject(); }
    bool Dragging() { return player->animator->GetBool("isDragon"); }
    // Frames until the flight has ended; false if it does not within `seconds`.
    bool UntilFlightEnds(int seconds) {
        // Stops at the first frame on which the wing is no longer active, so callers see the state
        // right after the flight.
        for (int i = 0; i < seconds * kFramesPerSecond && player->IsWingActive(); ++i)
            game.Frames(1);
        return !player->IsWingActive();
    }
    // Throws the hook every frame until it holds; false if it never does.
    bool UntilHooked() {
        game::GrapplingHook& hook = game.Find<game::GrapplingHook>();
        for (int i = 0; i < 10 * kFramesPerSecond && !hook.ReturnHook(); ++i) {
            hook.ThrowHook();
            game.Frames(1);
        }
        return hook.ReturnHook();
    }
    // After a flight: jumps refused and the slow glide until the hook holds, then normal gravity.
    void ExpectGlideUntilHooked(float glideScale) {
        // A body left kinematic would ignore gravity, so this comes before the gravity scale is
        // judged.
        EXPECT_FALSE(body().isKinematic());
        EXPECT_FLOAT_EQ(body().gravityScale, glideScale);
        const eng::Vec2 before = body().velocity();
        player->ApplyJump();
        game.Step(1);
        // The velocity was read before the jump, and one physics step may lower it by less than 1
        // and raise it by less than 0.5. An accepted jump would break the upper bound.
        EXPECT_GT(body().velocity().y, before.y - 1) << "no jump, only the glide's small pull";
        EXPECT_LT(body().velocity().y, before.y + 0.5f) << "the jump was refused";
        EXPECT_FLOAT_EQ(body().gravityScale, glideScale);
        ASSERT_TRUE(UntilHooked());
        // The hook already holds here; the normal scale is expected one frame later.
        game.Frames(1);
        EXPECT_FLOAT_EQ(body().gravityScale, game::CharacterController2D::kNormalGravityScale);
    }
};

// The state before the press and the flight expected from it. The dragon needs ammo of exactly 8,
// at least two taps on the left half and a held shield charge; the cases break one condition at a
// time, with 7 and 9 on either side of the ammo.
struct DragonCase {
    int ammo;
    int leftTaps;
    bool shield;
    bool dragon;
};

class DragonConditions : public Flight, public testing::WithParamInterface<DragonCase> {};

TEST_P(DragonConditions, DecideWhichFlightTheWingButtonStarts) {
    const DragonCase& c = GetParam();
    player->ammo = c.ammo;
    player->hasShield = c.shield;
    TapLeftHalf(c.leftTaps);
    game.h().Run("press CharacterController2D.wingButton");
    EXPECT_TRUE(player->IsWingActive());
    // Two seconds lie well past the 0.5 s launch arc, and neither flight has ended by then, so the
    // body is kinematic whichever one was started.
    game.Frames(kFramesPerSecond * 2);
    EXPECT_EQ(dragon().activeSelf(), c.dragon);
    EXPECT_EQ(body().isKinematic(), true) << "hovering or flying, the body is kinematic";
}

INSTANTIATE_TEST_SUITE_P(Flight, DragonConditions,
                         testing::Values(DragonCase{8, 2, true, true}, DragonCase{8, 3, true, true},
                                         DragonCase{7, 2, true, false},
                                         DragonCase{9, 2, true, false},
                                         DragonCase{8, 1, true, false},
                                         DragonCase{8, 2, false, false}));

TEST_F(Flight, TheWingBoostFlies305UnitsWithTheBobThenGlidesUntilTheHookHolds) {
    game.h().Run("key W");
    EXPECT_TRUE(player->wingsAnimator->GetBool("isFlying"));
    EXPECT_TRUE(player->basePlatformAnimator->GetBool("isFalling"));
    // 60 / 2 + 1 gives 31 frames, one more than the half second of the launch arc.
    game.Frames(kFramesPerSecond / 2 + 1);
    ASSERT_TRUE(body().isKinematic()) << "the flight starts after 0.5 s on the launch arc";
    const float startX = player->pos.x;
    // Start values beyond any real offset, so the first frame of the flight replaces both.
    float highest = -1e9f, lowest = 1e9f;
    for (int i = 0; i < kFramesPerSecond * 30 && player->IsWingActive(); ++i) {
        game.Frames(1);
        // The field pos holds the path without the bob, and the transform holds what is shown.
        // Their difference is the bob alone, which swings between -0.5 and 0.5.
        const float bob = player->gameObject().transform().position().y - player->pos.y;
        highest = std::max(highest, bob);
        lowest = std::min(lowest, bob);
    }
    ASSERT_FALSE(player->IsWingActive());
    // The distance counts from the end of the launch arc, where startX was taken, and not from the
    // press.
    EXPECT_NEAR(player->ReturnPlayerPosX() - startX, 305, 0.6f);
    EXPECT_NEAR(highest, 0.5f, 0.02f);
    EXPECT_NEAR(lowest, -0.5f, 0.02f);
    game.Frames(1);
    EXPECT_EQ(player->wingsAnimator->stateName(), "Folded") << "the spent wings fold away";
    EXPECT_FALSE(dragon().activeSelf());
    ExpectGlideUntilHooked(game::CharacterController2D::kWingGlideGravityScale);
}

TEST_F(Flight, TheDragonReachesThePlayerCarriesItAndLeaves) {
    player->ammo = 8;
    TapLeftHalf(2);
    // Two taps are enough to set the flag. Checking it here separates a miscounted tap from a
    // dragon that fails to come.
    ASSERT_TRUE(player->isDesiredTap);
    // The plays so far are dropped so that the counts below belong to this flight.
    game.ClearPlays();
    game.h().Run("press CharacterController2D.wingButton");
    EXPECT_EQ(game.EffectPlays("timeSlowDown"), 1);
    // The dragon has to catch up with the player first, so the wait ends at the isDragon flag or
    // after 300 frames.
    for (int i = 0; i < kFramesPerSecond * 5 && !Dragging(); ++i)
        game.Frames(1);
    ASSERT_TRUE(Dragging()) << "the dragon reached the player";
    game.Frames(1);
    EXPECT_EQ(player->wingsAnimator->stateName(), "Folded") << "the dragon carries, not the wings";
    EXPECT_GE(dragon().transform().localPosition().x, game::DragonMovement::kCarryX);
    EXPECT_EQ(game.EffectPlays("dragonScreech"), 1);
    EXPECT_EQ(game.EffectPlays("timeSpeedUp"), 1);
    ASSERT_TRUE(UntilFlightEnds(30));
    EXPECT_FALSE(Dragging());
    // While carrying, the dragon is moved relative to the player. If it stayed a child after the
    // flight, it would follow the player and not leave the view by itself.
    EXPECT_NE(dragon().transform().parent(), &player->gameObject().transform())
        << "the dragon lets go";
    // One screech came with the arrival and the second comes with the parting.
    EXPECT_EQ(game.EffectPlays("dragonScreech"), 2);
    ExpectGlideUntilHooked(game::CharacterController2D::kDragonGlideGravityScale);
    // The flight is over for the player before the dragon is gone; it stays active until it has
    // left the view.
    for (int i = 0; i < kFramesPerSecond * 5 && dragon().activeSelf(); ++i)
        game.Frames(1);
    EXPECT_FALSE(dragon().activeSelf()) << "gone past the right edge of the view";
}

TEST_F(Flight, TapsOnTheRightHalfOrWhileTheMenuTakesInputDoNotCount) {
    for (int i = 0; i < 2; ++i)
        game.h().Run("tap 1400 700");
    EXPECT_FALSE(player->isDesiredTap);
    // Makes the menu take input again, so that the two left taps that follow are refused for that
    // reason and not for their position.
    game.gm().pregameElementCanvas->interactable = true;
    TapLeftHalf(2);
    EXPECT_FALSE(player->isDesiredTap);
    EXPECT_EQ(game.Find<game::ClickCounter>().clickCount, 0);
}

TEST_F(Flight, TheCounterSwitchesItselfOffAtTheLaunch) {
    TapLeftHalf(1);
    // One tap is already counted, so a counter still running after the launch would reach two with
    // the next tap and set the flag.
    player->ApplyJump();
    game.Frames(2);
    EXPECT_FALSE(game.Find<game::ClickCounter>().enabled());
    TapLeftHalf(1);
    EXPECT_FALSE(player->isDesiredTap);
}

// A run that ends in the middle of a flight: the continue lets the player hook and jump again.
TEST_F(Flight, AContinueAfterADeathInTheMiddleOfAFlightLeavesThePlayerFree) {
    game.h().Run("press CharacterController2D.wingButton");
    // 60 frames take the flight past its 0.5 s launch arc, so the death falls into the kinematic
    // part.
    game.Frames(kFramesPerSecond);
    ASSERT_TRUE(body().isKinematic());
    player->GameOver();
    game.gm().GrabContinueGame();
    EXPECT_FALSE(player->IsWingActive());
    EXPECT_FALSE(body().isKinematic());
    EXPECT_FLOAT_EQ(body().gravityScale, game::CharacterController2D::kNormalGravityScale);
    const float x = player->ReturnPlayerPosX();
    game.Frames(kFramesPerSecond);
    // A boost covers 305 units in less than 30 seconds, over 10 units a second on average. A
    // routine still moving the player would exceed the 0.5 allowed here at once.
    EXPECT_NEAR(player->ReturnPlayerPosX(), x, 0.5f) << "the flight's routine has ended";
    player->ApplyJump();
    // IsFirst turns true with an accepted launch, so the continue must have cleared it.
    EXPECT_TRUE(player->IsFirst()) << "the launch from the air platform is accepted";
}

TEST_F(Flight, ARestartInTheMiddleOfTheDragonFlightLeavesNothingBehind) {
    player->ammo = 8;
    TapLeftHalf(2);
    game.h().Run("press CharacterController2D.wingButton");
    game.Frames(kFramesPerSecond * 2);
    ASSERT_TRUE(dragon().activeSelf());
    game.gm().RestartLevel();
    game.Frames(2);
    game::CharacterController2D& fresh = game.player();
    // The reload builds a new player, so from here on only fresh may be read.
    EXPECT_NE(&fresh, player);
    EXPECT_FALSE(fresh.IsWingActive());
    EXPECT_FALSE(game.body().isKinematic());
    EXPECT_FALSE(game.Find<game::DragonMovement>().gameObject().activeSelf());
    // The new player takes its charges from the record, so a charge spent in the record too late
    // would come back with the restart.
    EXPECT_FALSE(fresh.hasWing) << "the charge was used at the press";
}

}  // namespace
