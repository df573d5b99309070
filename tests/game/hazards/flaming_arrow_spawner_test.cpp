// The hazard spawner: its countdown over eligible frames, what one attempt draws and places, and
// the edge indicators it hands out while enemy tracing is owned.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "game/hazards/HazardFixture.h"

namespace {

using hazard_testing::HazardHarness;
using hazard_testing::Place;
using hazard_testing::Position;

// The countdown after n eligible frames, in the single precision the spawner counts in.
float CountdownAfter(int eligibleFrames) {
    // Subtracts step by step instead of computing 4 - 0.02 * n, because rounding builds up
    // differently and the tests compare the result exactly. After 200 steps a little above zero
    // remains, which is why a spawn takes 201 frames.
    float t = 4;
    for (int i = 0; i < eligibleFrames; ++i)
        t -= 0.02f;
    return t;
}

TEST(FlamingArrowSpawner, TheCountdownRunsOnlyOnFramesOfAPlayerUnderWayPastFifty) {
    struct Case {
        std::string name;
        std::function<void(HazardHarness&)> set;
        bool eligible;
    };
    // 50.01 counts and 50 does not, so the bound is strict. The last three cases start from an
    // eligible player and break one condition each, so a failure points to that condition.
    const Case cases[] = {
        {"under way past 50", [](HazardHarness& w) { w.PlayerUnderWay(50.01f); }, true},
        {"at 50", [](HazardHarness& w) { w.PlayerUnderWay(50); }, false},
        {"before 50", [](HazardHarness& w) { w.PlayerUnderWay(20); }, false},
        {"still on the ledge",
         [](HazardHarness& w) {
             w.PlayerUnderWay();
             w.player().isFirst = false;
         },
         false},
        {"in a wing flight",
         [](HazardHarness& w) {
             w.PlayerUnderWay();
             w.player().isWing = true;
         },
         false},
        {"after the run",
         [](HazardHarness& w) {
             w.PlayerUnderWay();
             w.player().isOver = true;
         },
         false},
    };
    for (const Case& c : cases) {
        // Building the harness already runs one frame, before the case sets its player. That frame
        // must not count, or the expected countdown would be one step off.
        HazardHarness w;
        c.set(w);
        // 150 steps bring the countdown to about 1, well short of an attempt, so no hazard is
        // expected even in the eligible case.
        w.Frames(150);
        EXPECT_EQ(w.hazards().timeSpan, c.eligible ? CountdownAfter(150) : 4.0f) << c.name;
        EXPECT_EQ(w.ActiveHazards().size(), 0u) << c.name;
    }
}

TEST(FlamingArrowSpawner, AnAttemptComesOnEveryTwoHundredAndFirstEligibleFrame) {
    struct Case {
        int eligibleBefore;  // then a pause of ineligible frames, then the rest
        int pausedFrames;
    };
    // A pause must neither advance nor reset the countdown. In the second case 120 eligible
    // frames, 45 idle ones and 80 more make 200; the third pauses on the very brink of the
    // attempt.
    const Case cases[] = {{0, 0}, {120, 45}, {200, 10}};
    for (const Case& c : cases) {
        HazardHarness w;
        w.PlayerUnderWay();
        w.Frames(c.eligibleBefore);
        // 30 is below the bound of 50, so the countdown stands still. In the first case no frame
        // runs here and the move has no effect.
        w.SetPlayerX(30);
        w.Frames(c.pausedFrames);
        EXPECT_EQ(w.hazards().timeSpan, CountdownAfter(c.eligibleBefore));
        w.SetPlayerX(60);
        w.Frames(200 - c.eligibleBefore);
        EXPECT_GT(w.hazards().timeSpan, 0) << "200 steps of 0.02 leave a little above zero";
        EXPECT_EQ(w.ActiveHazards().size(), 0u) << c.eligibleBefore;
        w.Frames(1);
        EXPECT_EQ(w.ActiveHazards().size(), 1u) << "the 201st eligible frame spawns";
        // The countdown restarts from a full 4, so the next wait is again 201 frames.
        EXPECT_EQ(w.hazards().timeSpan, 4);
        w.Frames(200);
        EXPECT_EQ(w.ActiveHazards().size(), 1u);
        w.Frames(1);
        // The first hazard is still in play: from 13.89 at 0.1 a frame it has reached about -6.2,
        // inside the left edge at -8.89. The count of 2 therefore includes both.
        EXPECT_EQ(w.ActiveHazards().size(), 2u) << "and again 201 eligible frames later";
    }
}

TEST(FlamingArrowSpawner, HazardsStartFiveBeyondTheRightEdgeAtOneOfEightHeights) {
    HazardHarness w;
    // Away from 0, so that a spawn point not tied to the camera would show. The right edge is at
    // 48.89 and the hazards start at 53.89.
    w.cameraTransform().SetPosition({40, 0, -10});
    std::set<float> heights;
    // With eight heights drawn evenly, 200 draws make it all but impossible to miss one.
    for (int i = 0; i < 200; ++i) {
        const eng::Vec3 p = w.hazards().GenerateSpawnPoint();
        EXPECT_NEAR(p.x, 40 + hazard_testing::kViewHalfWidth + 5, 1e-4);
        heights.insert(p.y);
    }
    // Comparing whole sets catches an extra height as well as a missing one. These halves are
    // exact in floating point, so equality is sound here.
    EXPECT_EQ(heights, (std::set<float>{2.5f, 1.5f, 0.5f, -0.5f, -1.5f, -2.5f, -3.5f, -4.5f}));

    // Makes one attempt directly, without waiting for the countdown or needing an eligible player.
    w.hazards().FindInactiveEnemy();
    ASSERT_EQ(w.ActiveHazards().size(), 1u);
    eng::GameObject& spawned = *w.ActiveHazards().front();
    EXPECT_NEAR(Position(spawned).x, 40 + hazard_testing::kViewHalfWidth + 5, 1e-4);
    EXPECT_TRUE(heights.count(Position(spawned).y));
}

TEST(FlamingArrowSpawner, AKindWithAllFiveInFlightSpawnsNothingAndTheOtherKindIsNotTried) {
    HazardHarness w;
    // Fills the bat pool by hand. Each bat gets its own x, from 1000 to 1004, so moving any of
    // them would be noticed below.
    for (int i = 0; i < 5; ++i)
        Place(w.bat(i), {1000 + static_cast<float>(i), 0, 0});
    int attempts = 0;
    // No frame runs in this loop, so nothing flies off and frees its place. The limit of 200 ends
    // the test if the arrows never fill up.
    while (w.ActiveHazards().size() < 10 && attempts < 200) {
        w.hazards().FindInactiveEnemy();
        ++attempts;
    }
    // Ten objects in flight: five bats placed by hand and five arrows; every attempt that drew
    // a bat did nothing, so it took more than five attempts.
    EXPECT_EQ(w.ActiveHazards().size(), 10u);
    EXPECT_GT(attempts, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Position(w.bat(i)).x, 1000 + static_cast<float>(i)) << "no bat re-placed";

    // A full pool still resets the countdown.
    w.PlayerUnderWay();
    // One step of 0.02 takes this below zero, so the next eligible frame makes an attempt while
    // both pools are full.
    w.hazards().timeSpan = 0.01f;
    w.Frames(1);
    EXPECT_EQ(w.hazards().timeSpan, 4);
}

TEST(FlamingArrowSpawner, WithEnemyTracingEachHazardGetsAnIndicatorUntilItComesIntoView) {
    HazardHarness w;
    w.player().SetEnemyTracing(true);
    w.hazards().FindInactiveEnemy();
    ASSERT_EQ(w.ActiveHazards().size(), 1u);
    eng::GameObject& hazard = *w.ActiveHazards().front();
    ASSERT_EQ(w.ActiveIndicators(), 1);
    eng::GameObject& indicator = *w.indicators().enemyIndicators.front();
    EXPECT_TRUE(indicator.activeSelf()) << "the first free one";
    EXPECT_NEAR(Position(indicator).y, Position(hazard).y, 1e-5) << "at the hazard's height";
    EXPECT_NEAR(Position(indicator).x, hazard_testing::kViewHalfWidth - 0.55f, 1e-4)
        << "just inside the right edge";

    // From 13.89 at 0.1 a frame the hazard reaches the right edge (8.89) after 50 frames; the
    // indicator goes within 0.2 s (12 frames) of that.
    int frames = 0;
    // Follows the hazard's real position rather than a fixed frame count, and checks on each pass
    // that the indicator stays up while the hazard is out of view.
    while (Position(hazard).x > hazard_testing::kViewHalfWidth && frames < 100) {
        EXPECT_TRUE(indicator.activeSelf()) << frames;
        w.Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 50, 1);
    // One frame more than the 12 that make up 0.2 s, so the indicator's next check has surely come
    // round.
    w.Frames(13);
    EXPECT_FALSE(indicator.activeSelf());
}

TEST(FlamingArrowSpawner, IndicatorsAreTakenOnlyWithEnemyTracingAndOnlyWhileOneIsFree) {
    {
        HazardHarness w;
        for (int i = 0; i < 5; ++i)
            w.hazards().FindInactiveEnemy();
        // Without a hazard in flight, the absence of indicators would prove nothing.
        EXPECT_GT(w.ActiveHazards().size(), 0u);
        EXPECT_EQ(w.ActiveIndicators(), 0) << "without enemy tracing";
    }
    {
        HazardHarness w;
        w.player().SetEnemyTracing(true);
        // Takes all the indicators before the attempt, so the search for a free one comes back
        // null and the hazard must set off without one.
        for (const auto& indicator : w.indicators().enemyIndicators)
            indicator->SetActive(true);
        const int all = w.ActiveIndicators();
        w.hazards().FindInactiveEnemy();
        EXPECT_EQ(w.ActiveHazards().size(), 1u) << "spawned all the same";
        EXPECT_EQ(w.ActiveIndicators(), all);
        EXPECT_EQ(w.indicators().FindFirstInactiveIndicator(), nullptr);
    }
}

TEST(EnemyIndicatorController, AnIndicatorWaitsForItsTargetsPositionNotItsActivity) {
    HazardHarness w;
    eng::GameObject& target = w.bat(0);
    Place(target, {20, 0, 0});
    eng::GameObject& indicator = *w.indicators().FindFirstInactiveIndicator();
    indicator.SetActive(true);
    w.indicators().HideIndicator(target, indicator);
    // The target now stays at x = 20, so the second that follows offers several checks at which
    // its inactivity could wrongly release the indicator.
    target.SetActive(false);  // taken out of play while still right of the view
    w.Frames(60);
    EXPECT_TRUE(indicator.activeSelf());
    // Just left of the view's right edge at 8.89. The target is still inactive, so its position
    // alone has to release the indicator.
    target.transform().SetPosition({8.8f, 0, 0});
    w.Frames(13);
    EXPECT_FALSE(indicator.activeSelf());
    EXPECT_EQ(w.indicators().FindFirstInactiveIndicator(), &indicator) << "free again";
}

TEST(TileSpawner, APlacedSpiderIsAnnouncedAtItsHeightWhileEnemyTracingIsOwned) {
    for (bool owned : {false, true}) {
        HazardHarness w;
        w.player().SetEnemyTracing(owned);
        eng::GameObject& spider = w.spider(0);
        // The position comes before ActivateReadySpider because the indicator takes its height
        // from it.
        spider.transform().SetPosition({30, -1.2f, 0});
        w.spawner().ActivateReadySpider(spider);
        spider.SetActive(true);
        ASSERT_EQ(w.ActiveIndicators(), owned ? 1 : 0);
        if (!owned)
            continue;
        eng::GameObject& indicator = *w.indicators().enemyIndicators.front();
        EXPECT_NEAR(Position(indicator).y, -1.2f, 1e-5);
        w.Frames(30);
        EXPECT_TRUE(indicator.activeSelf()) << "the spider is still right of the view";
        // Brings the view to the spider instead: with the camera at 25 the right edge is at 33.89,
        // past the spider at 30.
        w.cameraTransform().SetPosition({25, 0, -10});
        w.Frames(13);
        EXPECT_FALSE(indicator.activeSelf());
    }
}

}  // namespace

namespace {

// In the whole game, where the game manager plays the effects: each hazard that sets off is heard
// once, its own kind's sound; an attempt that finds its kind all in flight is silent.
TEST(FlamingArrowSpawner, EachHazardThatSetsOffIsHeardOnce) {
    game_testing::GameHarness g({}, game_testing::Boot::Run);
    auto& spawner = g.Find<game::FlamingArrowSpawner>();
    g.ClearPlays();
    // At most ten of the 40 attempts can spawn, as no frame runs to free a place. The other 30 or
    // more find their kind used up, and a sound from any of them would push the counts below past
    // five.
    for (int i = 0; i < 40; ++i)
        spawner.FindInactiveEnemy();
    int arrows = 0, bats = 0;
    for (const auto& a : spawner.arrowList)
        arrows += a->activeSelf() ? 1 : 0;
    for (const auto& b : spawner.batList)
        bats += b->activeSelf() ? 1 : 0;
    EXPECT_EQ(arrows, 5);
    EXPECT_EQ(bats, 5);
    EXPECT_EQ(g.EffectPlays("flame"), arrows);
    EXPECT_EQ(g.EffectPlays("bat"), bats);
}

}  // namespace
