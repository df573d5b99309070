/*
 * Checks the texts and short effects a player sees during a run, first the plain formatting
 * functions and then the labels that GameManager fills. Most label tests place the player with
 * SetPlayerPos and call the print methods themselves, so the distance is exact, while one goes
 * through a fall, a restart and the reloaded scene. The distance label rounds but the best score
 * truncates, so the two can differ for the same run. The warning and pickup tests measure time by
 * counting frames, 60 to the second.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/flow/DisplayFormats.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::GameHarness;

TEST(Displays, NumberFormats) {
    // The got side is a std::string, so the comparison with want is by content and not by pointer.
    struct Case {
        std::string got;
        const char* want;
    };
    const Case cases[] = {
        // "{0:0}m": rounded to a whole number, halves away from zero (never to even).
        {game::FormatDistance(0), "0m"},
        {game::FormatDistance(0.4f), "0m"},
        {game::FormatDistance(0.5f), "1m"},
        {game::FormatDistance(2.5f), "3m"},
        {game::FormatDistance(12.4f), "12m"},
        {game::FormatDistance(12.5f), "13m"},
        {game::FormatDistance(12.7f), "13m"},
        {game::FormatDistance(-0.4f), "0m"},
        {game::FormatDistance(-2.5f), "-3m"},
        {game::FormatDistance(1234567.0f), "1234567m"},  // no group separators
        // "Best:{0}", no blank after the colon.
        {game::FormatBest(0), "Best:0"},
        {game::FormatBest(12), "Best:12"},
        {game::FormatBest(-7), "Best:-7"},
        {game::FormatBest(2147483647), "Best:2147483647"},
        // "x{0}"
        {game::FormatGems(0), "x0"},
        {game::FormatGems(1500), "x1500"},
        {game::FormatGems(-3), "x-3"},
        // "{0}/10": the "/10" is fixed text.
        {game::FormatAmmo(10), "10/10"},
        {game::FormatAmmo(3), "3/10"},
        {game::FormatAmmo(13), "13/10"},
        // "({0}m)" in general form: no decimal point for a whole number, no trailing zeros.
        {game::FormatWingDistance(300), "(300m)"},
        {game::FormatWingDistance(650.5f), "(650.5m)"},
        {game::FormatWingDistance(0.25f), "(0.25m)"},
        {game::FormatWingDistance(1234567), "(1234567m)"},
        // The game-over screen's results line.
        {game::FormatResults(12.5f, 0, false), "Distance 13m \u00b7 Gems 0"},
        {game::FormatResults(250, 17, true), "Distance 250m \u00b7 Gems 17 \u00b7 NEW BEST!"},
        // "{m}:{ss}", the seconds rounded up and never below 0.
        {game::FormatCountdown(600), "10:00"},
        {game::FormatCountdown(400), "6:40"},
        {game::FormatCountdown(59.01), "1:00"},
        {game::FormatCountdown(9), "0:09"},
        {game::FormatCountdown(0.2), "0:01"},
        {game::FormatCountdown(0), "0:00"},
        {game::FormatCountdown(-3), "0:00"},
    };
    // EXPECT_EQ carries on after a mismatch, so one run reports each wrong row.
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(Displays, TheDistanceShowsRoundedAndTheBestScoreTruncated) {
    struct Case {
        float farthest;
        const char* shown;
        int best;
    };
    for (const Case& c : {Case{12.7f, "13m", 12}, Case{12.4f, "12m", 12}, Case{0.6f, "1m", 0}}) {
        GameHarness g;
        g.Frames(1);
        // No frame is stepped between placing the player and printing, so physics cannot shift the
        // distance before it is read.
        g.player().SetPlayerPos({c.farthest, -2, 0});
        g.gm().PrintCurrentScore();
        EXPECT_EQ(g.gm().scoreText->text, c.shown) << c.farthest;
        g.gm().CheckHighScore();
        EXPECT_EQ(g.gm().ReturnHighScore(), c.best) << c.farthest;
        // This handles only a best of 12 or 0; a new row with another best needs the expected text
        // changed too.
        EXPECT_EQ(g.gm().highScoreText->text, c.best ? "Best:12" : "Best:0") << c.farthest;
    }
}

TEST(Displays, ARunReaching12Point7Shows13mAndTheNextSceneStartsWithABestOf12) {
    GameHarness g;
    g.StartRun();
    g.player().SetPlayerPos({12.7f, -2, 0});
    // Here the frame itself updates the label, with no direct call to PrintCurrentScore. The best
    // stays at 0 because it is raised only when the run ends.
    g.Frames(1);
    EXPECT_EQ(g.gm().scoreText->text, "13m");
    EXPECT_EQ(g.gm().highScoreText->text, "Best:0");

    // Dropped out of view: the run ends and the best score is raised, truncated.
    g.player().SetPlayerPos({12.7f, -30, 0});
    g.Frames(1);
    ASSERT_TRUE(g.player().ReturnIsOver());
    EXPECT_EQ(g.gm().ReturnHighScore(), 12);
    EXPECT_EQ(g.gm().highScoreText->text, "Best:12");
    // The drop kept x at 12.7, so ending the run leaves the distance label as it was.
    EXPECT_EQ(g.gm().scoreText->text, "13m");

    // Restart saves it; the new scene reads it back.
    ASSERT_LT(g.FramesUntilGameOverTakesInput(), 200);
    g.h().Run("click Canvas/GameOver/Panel/Restart");
    g.Frames(2);
    EXPECT_EQ(g.gm().ReturnHighScore(), 12);
    EXPECT_EQ(g.gm().highScoreText->text, "Best:12");
    // The score is back at 0 while the best is still 12, so the best can only have come from the
    // save and not from this run's distance.
    EXPECT_EQ(g.gm().score, 0);
}

TEST(Displays, TheDistanceNeverGoesBackAndKeepsItsAuthoredTextUntilPastZero) {
    GameHarness g;
    g.Frames(3);  // the player starts left of 0
    EXPECT_EQ(g.gm().scoreText->text, "0m");
    EXPECT_EQ(g.gm().score, 0);
    g.player().SetPlayerPos({30.2f, -2, 0});
    g.gm().PrintCurrentScore();
    g.player().SetPlayerPos({20, -2, 0});
    g.gm().PrintCurrentScore();
    EXPECT_EQ(g.gm().scoreText->text, "30m");
    // The score keeps its fraction; only the label is rounded, from 30.2 to "30m".
    EXPECT_FLOAT_EQ(g.gm().score, 30.2f);
}

TEST(Displays, OnlyAHigherScoreRaisesTheBest) {
    struct Case {
        float farthest;
        int bestBefore, bestAfter;
    };
    // A best of 40 stands against 40.9, which truncates to 40 and is not higher. 39.5 would round
    // up to 40 but truncates to 39, and 41.0 is the first value here that raises it.
    for (const Case& c : {Case{40.9f, 40, 40}, Case{39.5f, 40, 40}, Case{41.0f, 40, 41}}) {
        GameHarness g;
        g.Frames(1);
        g.gm().SetHighScore(c.bestBefore);
        g.player().SetPlayerPos({c.farthest, -2, 0});
        // Printing must come before the check, because it is what brings the player's new distance
        // into the score.
        g.gm().PrintCurrentScore();
        g.gm().CheckHighScore();
        EXPECT_EQ(g.gm().ReturnHighScore(), c.bestAfter) << c.farthest;
        EXPECT_EQ(g.gm().highScoreText->text, "Best:" + std::to_string(c.bestAfter));
    }
}

TEST(Displays, GemAndAmmoLabels) {
    GameHarness g;
    g.Frames(1);
    // Drops the sounds played so far, so the zero below shows that setting the initial count is
    // silent, unlike PrintGemCount.
    g.ClearPlays();
    g.gm().PrintInitialGemCount(9);
    EXPECT_EQ(g.gm().gemText->text, "x9");
    EXPECT_EQ(g.EffectPlays(), 0);
    g.gm().PrintGemCount(10);
    EXPECT_EQ(g.gm().gemText->text, "x10");
    EXPECT_EQ(g.EffectPlays("gem"), 1);
    const auto& plays = eng::AudioSystem::In(g.services()).plays();
    EXPECT_FLOAT_EQ(plays.back().volume, 0.5f);

    g.gm().PrintAmmo(3);
    EXPECT_EQ(g.gm().ammoText->text, "3/10");
    g.gm().ShowHideAmmoText(false);
    EXPECT_EQ(g.gm().ammoCanvas->alpha(), 0);
    g.gm().ShowHideAmmoText(true);
    EXPECT_EQ(g.gm().ammoCanvas->alpha(), 1);
}

TEST(Displays, AWarningRaisedWhileAnotherShowsIsDroppedAndTheNextOneAfterTheFadeShows) {
    GameHarness g;
    g.Frames(1);
    eng::CanvasGroup& line = *g.gm().warningTextCanvasGroup;
    g.gm().ShowWarningText("Not enough gem!");
    g.gm().ShowWarningText("Maximum upgrade!");
    EXPECT_EQ(g.gm().warningText->text, "Not enough gem!");
    EXPECT_EQ(line.alpha(), 1);

    // Held for a second, then 59 frames of fading.
    int frame = 0, fadeStart = 0;
    // The limit of 300 frames keeps a warning that never fades from looping for good.
    while (line.alpha() > 0 && frame < 300) {
        g.Frames(1);
        ++frame;
        // Zero means the fade has not been seen yet. That works because frame is raised before
        // this check, so a recorded start is at least 1.
        if (!fadeStart && line.alpha() < 1)
            fadeStart = frame;
    }
    // One second is 60 frames; the tolerance of 1 allows for summed frame times crossing the
    // second a frame early or late.
    EXPECT_NEAR(fadeStart, 60, 1);
    // Both end frames count, hence the + 1: a fade first seen at frame 60 and finished at 118 took
    // 59 frames.
    EXPECT_EQ(frame - fadeStart + 1, 59);
    // The second warning was dropped and not queued, so it does not turn up once the first has
    // faded.
    EXPECT_EQ(g.gm().warningText->text, "Not enough gem!");

    g.gm().ShowWarningText("Maximum upgrade!");
    EXPECT_EQ(g.gm().warningText->text, "Maximum upgrade!");
    EXPECT_EQ(line.alpha(), 1);
}

TEST(Displays, FivePickupEffectsAtMostShowForSixTenthsOfASecond) {
    GameHarness g;
    g.Frames(1);
    // Six requests are made for five places. Each has its own x, so an effect's position tells
    // which request it served.
    for (int i = 0; i < 6; ++i)
        g.gm().AnimateReadyGemVfx({static_cast<float>(i), 1, 0});
    int active = 0;
    for (size_t i = 0; i < g.gm().gemVfx.size(); ++i) {
        eng::GameObject& vfx = *g.gm().gemVfx[i];
        if (!vfx.activeSelf())
            continue;
        ++active;
        // Effect i must still be at x = i, so the requests are served in order and the sixth does
        // not take over an effect already showing.
        EXPECT_EQ(vfx.transform().position(), (eng::Vec3{static_cast<float>(i), 1, 0}));
    }
    EXPECT_EQ(active, 5);
    g.Frames(30);  // half a second
    EXPECT_TRUE(g.gm().gemVfx[0]->activeSelf());
    // Now 38 frames have passed, about 0.63 seconds, which is just beyond the 36 frames that 0.6
    // seconds take.
    g.Frames(8);
    for (auto& vfx : g.gm().gemVfx)
        EXPECT_FALSE(vfx->activeSelf());
}

}  // namespace
