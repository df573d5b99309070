#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/app/Automation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalAds.h"
#include "engine/ui/Text.h"
#include "game/core/LocalClock.h"
#include "game/economy/AdsGemEarnManagement.h"
#include "game/economy/AdsManager.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::GameHarness;

constexpr const char* kNoAd = "Check internet connection!";
constexpr int kFps = 60;

game::AdsGemEarnManagement& Offer(GameHarness& g) {
    return g.FindWired<game::AdsGemEarnManagement>();
}
game::AdsManager& Ads(GameHarness& g) {
    return g.Find<game::AdsManager>();
}
bool OfferOpen(GameHarness& g) {
    return Offer(g).gemEarnButton->interactable;
}

void ExpectLocked(GameHarness& g) {
    EXPECT_FALSE(OfferOpen(g));
    EXPECT_EQ(Offer(g).gemBubbleImage->color, (eng::Color{1, 0, 0, 1}));
    EXPECT_FALSE(Offer(g).animator->enabled());
}
void ExpectOpen(GameHarness& g) {
    EXPECT_TRUE(OfferOpen(g));
    EXPECT_EQ(Offer(g).gemBubbleImage->color, (eng::Color{0, 1, 0, 1}));
    EXPECT_TRUE(Offer(g).animator->enabled());
}

// The ad's answer, as automation gives it, and the frame that delivers it.
void Answer(GameHarness& g, const char* how) {
    g.h().Run(std::string("ad ") + how);
    g.Frames(1);
}

TEST(GemOffer, AWatchedAdPaysFiveHundredAndTheOfferLocksForTenMinutes) {
    GameHarness g;
    g.Frames(1);  // the first frame initialises the advertising service
    ExpectOpen(g);
    const int gems = g.player().gemCount;
    g.h().Run("click AdsGemEarnManagement.gemEarnButton");
    ASSERT_TRUE(Ads(g).adOnScreen());
    ExpectLocked(g);
    EXPECT_EQ(Offer(g).timer, 600);

    // Nothing of the game runs under the ad, however long it stays up.
    const double before = g.services().time.time;
    g.Frames(30 * kFps);
    EXPECT_EQ(g.services().time.time, before);
    EXPECT_TRUE(g.services().time.paused());
    EXPECT_TRUE(Ads(g).adOnScreen());

    Answer(g, "finish");
    EXPECT_FALSE(Ads(g).adOnScreen());
    EXPECT_EQ(g.player().gemCount, gems + 500);
    EXPECT_EQ(g.player().ReturnRewardedNum(), 0);

    g.Frames(599 * kFps);
    ExpectLocked(g);
    g.Frames(2 * kFps);
    ExpectOpen(g);
    EXPECT_LE(Offer(g).timer, 0);
}

TEST(GemOffer, ASkippedOrFailedAdPaysNothingYetTheCountdownRuns) {
    for (const char* how : {"skip", "fail"}) {
        GameHarness g;
        g.Frames(1);  // the first frame initialises the advertising service
        g.Frames(1);  // the first frame initialises the advertising service
        const int gems = g.player().gemCount;
        Offer(g).ShowAdsForEarnGem();
        Answer(g, how);
        EXPECT_EQ(g.player().gemCount, gems) << how;
        ExpectLocked(g);
        EXPECT_EQ(Offer(g).timer, 600) << how;
        g.Frames(601 * kFps);
        ExpectOpen(g);
    }
}

TEST(GemOffer, AWingAdLeftUnfinishedDoesNotTurnALaterGemAdIntoWings) {
    GameHarness g;
    g.Frames(1);  // the first frame initialises the advertising service
    const int gems = g.player().gemCount;
    g.player().SetRewardedNum(game::AdsManager::kWingReward);
    Ads(g).BringAds();
    Answer(g, "skip");
    EXPECT_EQ(g.player().ReturnRewardedNum(), game::AdsManager::kWingReward);

    Ads(g).BringAdsForEarnGem();
    Answer(g, "finish");
    EXPECT_EQ(g.player().gemCount, gems + 500);
    EXPECT_FALSE(g.player().hasWing);
    EXPECT_EQ(g.player().ReturnRewardedNum(), 0);
}

TEST(GemOffer, WithoutAnAdReadyEveryRequestWarnsAndChangesNothing) {
    GameHarness g;
    g.Frames(1);  // the first frame initialises the advertising service
    g.services().settings.Set(eng::LocalAds::kReadinessSetting, "never");
    const int gems = g.player().gemCount;
    for (const char* request :
         {"invoke AdsManager.ShowRewardedVideo", "invoke AdsManager.ShowRewardedForGem",
          "click AdsGemEarnManagement.gemEarnButton"}) {
        g.gm().warningText->text.clear();
        g.Frames(10 * kFps);  // the last warning has faded
        g.h().Run(request);
        EXPECT_EQ(g.gm().warningText->text, kNoAd) << request;
        EXPECT_FALSE(Ads(g).adOnScreen()) << request;
        ExpectOpen(g);
        EXPECT_EQ(Offer(g).timer, 0) << request;
    }
    EXPECT_EQ(g.player().gemCount, gems);
}

TEST(GemOffer, AnAdBecomesReadyAfterTheGameTimeTheSettingNames) {
    GameHarness g;
    g.Frames(1);  // the first frame initialises the advertising service
    g.services().settings.Set(eng::LocalAds::kReadinessSetting, "after:100000");
    Ads(g).ShowRewardedVideo();
    EXPECT_EQ(g.gm().warningText->text, kNoAd);
    EXPECT_FALSE(Ads(g).adOnScreen());
    g.services().settings.Set(eng::LocalAds::kReadinessSetting, "after:0");
    Ads(g).ShowRewardedVideo();
    EXPECT_TRUE(Ads(g).adOnScreen());
}

// A countdown saved with `saved` seconds left, resumed `elapsed` seconds of wall clock later.
struct Resume {
    float saved;
    double elapsed;
    bool starts;
    int completesAfter;  // seconds, when it starts
};

TEST(GemOffer, ASavedCountdownResumesWithWhatIsLeft) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const Resume cases[] = {
        {300, 120, true, 180},   // 18 steps of 10 s
        {295, 0, true, 300},     // whole steps: 295 s take 30 of them
        {0, -3600, true, 3600},  // the clock set back one hour locks even a finished countdown
        {300, 400, false, 0},    // over while the game was closed
        {0, 0, false, 0},        // a fresh record
        {-5, 0, false, 0},       // finite, negative: no time left
        {std::nanf(""), 0, false, 0},  // only a corrupt record holds these: no countdown
        {kInf, 0, false, 0},
        {-kInf, 0, false, 0},
    };
    for (const Resume& c : cases) {
        GameHarness g;
        g.Frames(1);  // the first frame initialises the advertising service
        g.Frames(1);  // the first frame initialises the advertising service
        eng::Time& time = g.services().time;
        time.PinClock({1'800'000'000'000'000, 3600});
        const game::DateTime now = game::LocalNow(time);
        const game::DateTime saved(now.TickCount() - static_cast<int64_t>(c.elapsed * 1e7),
                                   game::DateTime::Kind::Local);
        Offer(g).InitTimer(saved, c.saved);
        if (!c.starts) {
            ExpectOpen(g);
            continue;
        }
        EXPECT_FLOAT_EQ(Offer(g).timer, c.saved - static_cast<float>(c.elapsed)) << c.saved;
        ExpectLocked(g);
        g.Frames((c.completesAfter - 1) * kFps);
        EXPECT_FALSE(OfferOpen(g)) << c.saved << " after " << c.elapsed;
        g.Frames(2 * kFps);
        EXPECT_TRUE(OfferOpen(g)) << c.saved << " after " << c.elapsed;
    }
}

// A countdown that ends during a run leaves the hidden menu's offer locked; the next menu opens
// it, as the save holds no time left.
TEST(GemOffer, ACountdownEndingInARunOpensTheOfferOnlyAtTheNextMenu) {
    GameHarness g;
    g.Frames(1);  // the first frame initialises the advertising service
    Offer(g).StartTimer(20);
    g.Named();
    g.gm().Play();
    g.Frames(40);
    ASSERT_EQ(g.menu().alpha(), 0) << "the run has begun";
    g.Frames(30 * kFps);
    EXPECT_LE(Offer(g).timer, 0);
    ExpectLocked(g);
    g.gm().ReturnMenu();
    g.Frames(2);
    ExpectOpen(g);
}

// Behind the store the menu's elements take no touches; the offer opens when the store closes.
TEST(GemOffer, ACountdownEndingBehindTheStoreOpensTheOfferWhenTheStoreCloses) {
    GameHarness g;
    g.Frames(1);
    Offer(g).StartTimer(20);
    g.h().Run("click Canvas/Menu/Elements/Store");
    g.Frames(30 * kFps);
    EXPECT_LE(Offer(g).timer, 0);
    ExpectLocked(g);
    g.h().Run("click Canvas/Menu/Store/Panel/Close");
    g.Frames(60);
    ExpectOpen(g);
}

// While locked the offer counts its time down under its caption, minutes and seconds, every
// second; open, it shows no time.
TEST(GemOffer, ALockedOfferShowsItsTimeLeftAsMinutesAndSeconds) {
    GameHarness g;
    g.Frames(1);  // the first frame initialises the advertising service
    const eng::GameObject* countdown = g.scene().Find("Canvas/Menu/Elements/GemOffer/Countdown");
    ASSERT_NE(countdown, nullptr);
    const eng::Text& text = *countdown->GetComponent<eng::Text>();
    auto shown = [&] { return game_testing::Drawn(*countdown) ? text.text : std::string(); };
    EXPECT_EQ(shown(), "") << "an open offer";
    Offer(g).StartTimer(400);
    g.Frames(1);
    struct Step {
        int frames;  // run before the look
        const char* shows;
    };
    const Step steps[] = {
        {0, "6:40"},          {kFps, "6:39"},      {9 * kFps, "6:30"}, {kFps, "6:29"},
        {330 * kFps, "0:59"}, {50 * kFps, "0:09"}, {8 * kFps, "0:01"}, {2 * kFps, ""},
    };
    for (const Step& step : steps) {
        g.Frames(step.frames);
        EXPECT_EQ(shown(), step.shows) << "after " << step.frames << " more frames";
    }
    ExpectOpen(g);
}

TEST(GemOffer, TheSaveCarriesTheCountdown) {
    GameHarness g;
    g.Frames(1);  // the first frame initialises the advertising service
    Offer(g).StartTimer(300);
    g.Frames(100 * kFps + 1);
    g.player().AssignValuesToData();
    EXPECT_EQ(g.player().data.ReturnRemainingTime(), 200);
}

TEST(AdAutomation, AnAnswerWithoutAnAdUpIsAnErrorAndAnUnansweredAdStays) {
    GameHarness g;
    g.Frames(1);  // the first frame initialises the advertising service
    EXPECT_THROW(g.h().Run("ad finish"), eng::ScriptError);
    EXPECT_EQ(g.h().Inspect("AdsManager")[0]["fields"]["adOnScreen"], false);
    Ads(g).ShowRewardedVideo();
    EXPECT_EQ(g.h().Inspect("AdsManager")[0]["fields"]["adOnScreen"], true);
    EXPECT_THROW(g.h().Run("ad dance"), eng::ScriptError);
    g.Frames(1000);
    EXPECT_TRUE(Ads(g).adOnScreen());
    // The answer reaches the game at the next frame, not at once.
    g.h().Run("ad finish");
    EXPECT_TRUE(Ads(g).adOnScreen());
    g.Frames(1);
    EXPECT_FALSE(Ads(g).adOnScreen());
    EXPECT_FALSE(g.services().time.paused());
}

}  // namespace
