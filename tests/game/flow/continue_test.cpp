#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraFollow.h"
#include "game/scenes/GameHarness.h"
#include "game/world/TileSpawner.h"

namespace {

using game_testing::GameHarness;

constexpr const char* kNoAd = "Check internet connection!";

eng::CanvasGroup& Screen(GameHarness& g) {
    return g.gameOver();
}
eng::CanvasGroup& Warning(GameHarness& g) {
    return game_testing::Required(g.gm().warningTextCanvasGroup,
                                  "GameManager.warningTextCanvasGroup");
}

// The fade of the whole continue offer, plate and captions.
float OfferAlpha(GameHarness& g) {
    const eng::Button& button =
        game_testing::Required(g.gm().continueButton, "GameManager.continueButton");
    return game_testing::Required(button.gameObject().GetComponent<eng::CanvasGroup>(),
                                  "the continue button's CanvasGroup")
        .alpha();
}

// A run that fell out of view, with the game-over screen fully shown and taking input.
void DieByFalling(GameHarness& g) {
    ASSERT_LT(g.FallUntilGameOver(), 600);
    ASSERT_LT(g.FramesUntilGameOverTakesInput(), 200);
}

TEST(Continue, TheOfferAsksForAnAdWithTheContinueAsRewardAndWithoutOneWarns) {
    for (const char* how : {"invoke", "click"}) {
        GameHarness g;
        g.services().settings.Set("adsReadiness", "never");
        g.StartRun();
        DieByFalling(g);
        g.ClearPlays();
        if (std::string(how) == "click")
            g.h().Run("click GameManager.continueButton");
        else
            g.gm().ShowContineGameRewarded();
        EXPECT_EQ(g.EffectVolumes("click"), std::vector<float>{1}) << how;
        EXPECT_EQ(g.player().ReturnRewardedNum(), 3) << how;
        EXPECT_EQ(g.gm().warningText->text, kNoAd) << how;
        EXPECT_EQ(Warning(g).alpha(), 1) << how;
        // No ad: the screen stays, and the run is still over.
        EXPECT_EQ(Screen(g).alpha(), 1) << how;
        EXPECT_TRUE(Screen(g).interactable) << how;
        EXPECT_TRUE(g.player().ReturnIsOver()) << how;
        EXPECT_FALSE(g.gm().secondChance) << how;
        EXPECT_EQ(OfferAlpha(g), 1) << how;
    }
}

TEST(Continue, PutsThePlayerAboveTheRescuePlatformAtTheSafeAreasHalfSize) {
    GameHarness g;
    g.StartRun();
    DieByFalling(g);
    game::TileSpawner& spawner = g.Find<game::TileSpawner>();
    for (size_t i = 0; i < 3; ++i)
        spawner.spiders[i]->SetActive(true);
    // A notch on the left: the point is half the safe area's size from the screen's origin, not
    // the safe area's own centre.
    eng::Screen& screen = g.services().screen;
    screen.safeArea = {120, 0, 1700, 1000};
    screen.safeAreaOverridden = true;
    g.player().SetRewardedNum(3);
    g.gm().GrabContinueGame();

    const eng::Vec3 c =
        g.scene().FindComponent<game::CameraFollow>()->ReturnScreenToWorldPos(850, 500);
    EXPECT_TRUE(g.player().IsPlayerActive());
    EXPECT_FALSE(g.player().ReturnIsOver());
    EXPECT_NEAR(g.player().ReturnPlayerPosX(), c.x, 1e-4f);
    EXPECT_NEAR(g.player().playerTransform->transform().position().y, c.y - 0.8f, 1e-4f);
    eng::GameObject& platform = *g.gm().airPlatform;
    EXPECT_TRUE(platform.activeSelf());
    EXPECT_NEAR(platform.transform().position().x, c.x, 1e-4f);
    EXPECT_NEAR(platform.transform().position().y, c.y - 2.0f, 1e-4f);
    EXPECT_EQ(g.player().ReturnRewardedNum(), 0);
    for (const auto& spider : spawner.spiders)
        EXPECT_FALSE(spider->activeSelf());

    // The screen is gone and lets the controls through; its animation stops.
    EXPECT_EQ(Screen(g).alpha(), 0);
    EXPECT_FALSE(Screen(g).interactable);
    EXPECT_FALSE(Screen(g).blocksRaycasts);
    EXPECT_FALSE(g.gm().gameOverMenuAnimator->enabled());
    EXPECT_TRUE(g.gm().secondChance);
    EXPECT_FALSE(g.gm().continueButton->interactable);
    g.Frames(1);
    EXPECT_LT(OfferAlpha(g), 1) << "the spent offer greys out, captions too";

    // The run goes on: the player stays in view and alive for a while.
    g.Frames(60);
    EXPECT_TRUE(g.player().IsPlayerActive());
    EXPECT_FALSE(g.player().ReturnIsOver());
    EXPECT_EQ(Screen(g).alpha(), 0);
}

// A run that ends by a fall leaves the body with the speed it fell at (and whatever spin a swing
// gave it); the continue must not hand that speed on, or the player leaves the platform at once.
TEST(Continue, ThePlayerArrivesAtRestAndStaysOnTheRescuePlatform) {
    GameHarness g;
    g.StartRun();
    DieByFalling(g);
    eng::Rigidbody2D& body = *g.player().m_Rigidbody2D;
    body.SetVelocity({9, -25});
    body.SetAngularVelocity(120);
    g.gm().GrabContinueGame();

    EXPECT_EQ(body.velocity(), (eng::Vec2{0, 0}));
    EXPECT_EQ(body.angularVelocity(), 0);
    const float startX = g.player().ReturnPlayerPosX();
    g.Frames(180);
    EXPECT_TRUE(g.player().IsPlayerActive());
    EXPECT_FALSE(g.player().ReturnIsOver());
    EXPECT_NEAR(g.player().ReturnPlayerPosX(), startX, 0.05f);
    // Standing on the platform: it dropped the few centimetres onto it, no further.
    const float aboveThePlatform = g.player().playerTransform->transform().position().y -
                                   g.gm().airPlatform->transform().position().y;
    EXPECT_GT(aboveThePlatform, 0.5f);
    EXPECT_LE(aboveThePlatform, 1.2f);
    EXPECT_NEAR(body.velocity().y, 0, 1e-3f);
}

TEST(Continue, ASecondGameOverInTheSameRunOffersNoWorkingContinue) {
    GameHarness g;
    g.StartRun();
    DieByFalling(g);
    g.gm().GrabContinueGame();
    g.Frames(5);

    // Dropped out of view again: the plain screen once more.
    g.player().SetPlayerPos({g.player().ReturnPlayerPosX(), -30, 0});
    g.Frames(1);
    EXPECT_TRUE(g.player().ReturnIsOver());
    ASSERT_LT(g.FramesUntilGameOverTakesInput(), 200);
    EXPECT_EQ(Screen(g).alpha(), 1);
    EXPECT_TRUE(g.gm().gameOverMenuAnimator->enabled());
    EXPECT_FALSE(g.gm().continueButton->interactable);

    g.ClearPlays();
    g.h().Run("click GameManager.continueButton");  // a disabled button does not click
    EXPECT_EQ(g.EffectPlays("click"), 0);
    g.gm().ShowContineGameRewarded();  // called anyway: only the click sound
    EXPECT_EQ(g.EffectPlays("click"), 1);
    EXPECT_EQ(g.player().ReturnRewardedNum(), 0);
    EXPECT_EQ(Warning(g).alpha(), 0);
    EXPECT_EQ(Screen(g).alpha(), 1);
}

TEST(Continue, EveryNewGameSceneOffersItAgain) {
    GameHarness g;
    g.StartRun();
    DieByFalling(g);
    g.gm().GrabContinueGame();
    g.gm().RestartLevel();
    g.Frames(2);
    EXPECT_FALSE(g.gm().secondChance);
    EXPECT_TRUE(g.gm().continueButton->interactable);
}

}  // namespace

namespace {

TEST(Continue, ThroughTheAdWatchedPutsThePlayerBackAndSkippedLeavesTheScreen) {
    for (const char* how : {"finish", "skip", "fail"}) {
        GameHarness g;
        g.StartRun();
        DieByFalling(g);
        g.h().Run("click GameManager.continueButton");
        ASSERT_EQ(g.h().Inspect("AdsManager")[0]["fields"]["adOnScreen"], true) << how;
        g.h().Run(std::string("ad ") + how);
        g.Frames(1);
        const bool watched = std::string(how) == "finish";
        EXPECT_EQ(g.player().ReturnIsOver(), !watched) << how;
        EXPECT_EQ(g.gm().secondChance, watched) << how;
        EXPECT_EQ(Screen(g).alpha(), watched ? 0 : 1) << how;
        EXPECT_EQ(g.player().ReturnRewardedNum(), watched ? 0 : 3) << how;
    }
}

}  // namespace
