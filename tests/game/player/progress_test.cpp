// The player's progress: the gem balance, the hook master, and the saves at every way out of the
// game, read back by the next start.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettings.h"
#include "game/flow/GemVfxController.h"
#include "game/persistence/SaveLoad.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::GameHarness;

// Reads the record back from the store, so it shows what was written and not what the live player
// holds.
std::optional<game::Data> Saved(GameHarness& game) {
    return game.privateStore().Load();
}

// A save of `gems` written before the game starts.
void StartWithGems(GameHarness& game, int gems) {
    game::Data data;
    data.SetGem(gems);
    game.StartFrom(data);
}

TEST(Progress, TheHookMasterCostsFiveThousandGemsAndABalanceOfExactlyThatSuffices) {
    GameHarness game;
    StartWithGems(game, 5000);
    // Drops the sounds made during the start, so the counts below belong to the purchase.
    game.ClearPlays();
    game.h().Run("invoke CharacterController2D.PurchaseHookMaster");
    game::CharacterController2D& player = game.player();
    // 5000 - 5000 leaves 0, so the price check must accept a balance equal to the price.
    EXPECT_EQ(player.ReturnGemCount(), 0);
    EXPECT_TRUE(player.ReturnHookMaster());
    EXPECT_TRUE(player.data.ReturnHookMasterVal()) << "written into the record at once";
    EXPECT_EQ(game.gm().gemText->text, "x0");
    EXPECT_EQ(game.EffectPlays("click"), 1);
    EXPECT_EQ(game.EffectPlays("gem"), 1);
    game.Frames(1);
    EXPECT_GT(game.Find<game::GemVfxController>().gemVfxCanvas->alpha(), 0)
        << "the spent-gems effect shows";
    EXPECT_EQ(game.gm().warningText->text.find("Not enough"), std::string::npos);
}

TEST(Progress, TheHookMasterIsPaidForOnceHoweverOftenItIsBought) {
    GameHarness game;
    // 12000 would pay twice. The second purchase is therefore stopped by the ownership and not by
    // the balance; a second charge would leave 2000 instead of 7000.
    StartWithGems(game, 12000);
    game.h().Run("invoke CharacterController2D.PurchaseHookMaster");
    game.h().Run("invoke CharacterController2D.PurchaseHookMaster");
    EXPECT_EQ(game.player().ReturnGemCount(), 7000);
    EXPECT_TRUE(game.player().ReturnHookMaster());
}

TEST(Progress, WithOneGemTooFewTheWarningShowsAndNothingChanges) {
    GameHarness game;
    // One below the price, the other side of the limit tested with 5000. Balance, live flag,
    // record and label must all stay as they were.
    StartWithGems(game, 4999);
    game.h().Run("invoke CharacterController2D.PurchaseHookMaster");
    game::CharacterController2D& player = game.player();
    EXPECT_EQ(player.ReturnGemCount(), 4999);
    EXPECT_FALSE(player.ReturnHookMaster());
    EXPECT_FALSE(player.data.ReturnHookMasterVal());
    EXPECT_EQ(game.gm().gemText->text, "x4999");
    EXPECT_EQ(game.gm().warningText->text, "Not enough gem!");
}

TEST(Progress, SpendingAndTheGemRewardChangeTheBalanceAndItsLabel) {
    GameHarness game;
    StartWithGems(game, 700);
    game.h().Run("invoke CharacterController2D.DecreaseGem 200");
    EXPECT_EQ(game.player().ReturnGemCount(), 500);
    EXPECT_EQ(game.gm().gemText->text, "x500");
    game.h().Run("invoke CharacterController2D.GrabSomeGem");
    // The reward adds 500 to the 500 left after spending.
    EXPECT_EQ(game.player().ReturnGemCount(), 1000);
    EXPECT_EQ(game.gm().gemText->text, "x1000");
}

TEST(Progress, TheBalanceStopsAtItsMaximumInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    GameHarness game;
    // The first reward of 500 would pass the maximum by 400, and signed overflow is undefined in
    // C++, so the sum must be limited before it is stored. The second reward starts at the maximum
    // itself.
    StartWithGems(game, kMax - 100);
    game.h().Run("invoke CharacterController2D.GrabSomeGem");
    EXPECT_EQ(game.player().ReturnGemCount(), kMax);
    EXPECT_EQ(game.gm().gemText->text, "x2147483647");
    game.h().Run("invoke CharacterController2D.GrabSomeGem");
    EXPECT_EQ(game.player().ReturnGemCount(), kMax);
    game.h().Run("invoke CharacterController2D.DecreaseGem 500");
    EXPECT_EQ(game.player().ReturnGemCount(), kMax - 500) << "spending still counts down from it";
}

TEST(Progress, ASaveGathersTheLiveValuesAndTheLocalTime) {
    GameHarness game;
    StartWithGems(game, 10);
    game::CharacterController2D& player = game.player();
    // Sets the live fields directly and leaves the record behind them, so the save is right only
    // if it gathers these values first.
    player.hasWing = true;
    player.gemCount = 42;
    game.gm().SetHighScore(77);
    // Taken before the save, so that the saved time can be compared with a known moment.
    const int64_t before = game.services().time.Now().unixMicros;
    player.SaveAllProgress();
    const std::optional<game::Data> saved = Saved(game);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ReturnGem(), 42);
    EXPECT_TRUE(saved->ReturnWingVal());
    EXPECT_FALSE(saved->ReturnShieldVal());
    EXPECT_EQ(saved->ReturnScore(), 77);
    EXPECT_EQ(saved->ReturnBossChapterLevel(), 0);
    const eng::LocalDateTime now = game.services().time.Now();
    // The save holds local time, so the UTC offset is added to the UTC clock. The offset is
    // widened to 64 bits before the multiplication: one hour is 3,600,000,000 microseconds, more
    // than a 32-bit int holds.
    const int64_t localMicros = before + int64_t{now.utcOffsetSeconds} * 1'000'000;
    EXPECT_TRUE(saved->ReturnLastTime().IsLocal());
    // A tick is 100 nanoseconds. Subtracting the ticks of the Unix epoch and dividing by 10 gives
    // microseconds since 1970, still in local time.
    const int64_t savedMicros =
        (saved->ReturnLastTime().TickCount() - game::DateTime::kUnixEpochTicks) / 10;
    // Allows 5 seconds between the two clock readings. Present-day microsecond counts stay below
    // 2^53, so the conversion to double loses nothing.
    EXPECT_NEAR(static_cast<double>(savedMicros), static_cast<double>(localMicros), 5e6);
}

// Every way of leaving keeps the gems of the run: the exit button, the window's close button and
// being sent to the background.
TEST(Progress, GemsCollectedInARunSurviveClosingTheWindowOrGoingToTheBackground) {
    for (const char* leave : {"window close", "window minimize", "invoke GameManager.Exit"}) {
        // A new directory for each way of leaving, so that no pass can find the save of the one
        // before.
        auto dir = std::make_shared<testing_support::TempDir>();
        {
            GameHarness game(game_testing::Setup().Dir(dir));
            StartWithGems(game, 7);
            game.player().gemCount += 3;  // three gems picked up
            game.gm().score = 120;
            // Raises the high score from the run's score of 120 before leaving; the save then has
            // to carry it along with the gems.
            game.gm().CheckHighScore();
            game.h().Run(leave);
        }
        // The first game is destroyed by now, so the 10 gems, 7 saved plus 3 collected, can come
        // from the disk alone.
        GameHarness again(game_testing::Setup().Dir(dir));
        again.Frames(1);
        EXPECT_EQ(again.player().ReturnGemCount(), 10) << leave;
        EXPECT_EQ(again.gm().gemText->text, "x10") << leave;
        EXPECT_EQ(again.gm().ReturnHighScore(), 120) << leave;
    }
}

// The counterpart to the test above: here the game is just destroyed. If destruction saved too,
// the test above would pass even with a leave command that saves nothing.
TEST(Progress, LeavingAnyOtherWayKeepsNothingOfTheRun) {
    auto dir = std::make_shared<testing_support::TempDir>();
    {
        GameHarness game(game_testing::Setup().Dir(dir));
        StartWithGems(game, 7);
        game.player().gemCount += 3;
    }
    GameHarness again(game_testing::Setup().Dir(dir));
    again.Frames(1);
    // Back to the 7 gems saved at the start; the 3 added to the live balance are lost.
    EXPECT_EQ(again.player().ReturnGemCount(), 7);
}

TEST(Progress, TheHookMasterOfTheRecordIsTakenOverAtTheFirstFrame) {
    GameHarness game;
    game::Data data;
    data.SetHookMasterValue(true);
    game.StartFrom(data);
    // The test touches just the record, so the live flag must have been copied from it during the
    // start.
    EXPECT_TRUE(game.player().ReturnHookMaster());
}

}  // namespace
