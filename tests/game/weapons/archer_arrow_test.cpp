// The player's arrow and the continue's air platform, built here as the scene builds them around
// their components, in the world part of the game scene.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/hazards/BatMovement.h"
#include "game/hazards/HazardFixture.h"
#include "game/hazards/SpiderMovement.h"
#include "game/player/AirPlatformController.h"
#include "game/weapons/ArcherArrow.h"

namespace {

using hazard_testing::HazardHarness;
using hazard_testing::Place;
using hazard_testing::Position;

eng::GameObject& PlayerArrow(HazardHarness& w) {
    eng::GameObject& arrow = w.scene().CreateObject("ArcherArrow");
    auto& collider = arrow.AddComponent<eng::BoxCollider2D>();
    collider.isTrigger = true;
    // Longer than two frames of flight, so no hazard slips between two overlap passes.
    collider.size = {1.6f, 0.15f};
    arrow.AddComponent<game::ArcherArrow>();
    arrow.SetActive(false);
    return arrow;
}

TEST(ArcherArrow, FliesRightFromItsSecondStepAndLeavesPlayPastTheRightBound) {
    HazardHarness w;
    eng::GameObject& arrow = PlayerArrow(w);
    Place(arrow, {0, 3, 0});
    w.Frames(1);
    EXPECT_EQ(Position(arrow).x, 0) << "a new arrow's first step moves it by nothing";
    w.Frames(1);
    EXPECT_NEAR(Position(arrow).x, 0.7f, 1e-5);
    w.Frames(1);
    EXPECT_NEAR(Position(arrow).x, 1.4f, 1e-5);

    // Viewport x 1.1 is world x 10.67.
    int frames = 0;
    while (arrow.activeSelf() && frames < 100) {
        w.Frames(1);
        ++frames;
    }
    EXPECT_FALSE(arrow.activeSelf());
    EXPECT_GT(Position(arrow).x, 10.67f);
    EXPECT_LT(Position(arrow).x, 10.67f + 0.7f + 1e-4f);
}

TEST(ArcherArrow, PassesThroughSeveralBatsAndSpidersAndKillsEach) {
    HazardHarness w;
    eng::GameObject& arrow = PlayerArrow(w);
    Place(w.bat(0), {-2, 0, 0});
    Place(w.bat(1), {1, 0, 0});
    Place(w.spider(0), {3.5f, 0, 0});   // its body in the arrow's path
    Place(w.spider(1), {6, -1.5f, 0});  // its thread across the path
    Place(arrow, {-6, 0, 0});
    w.Frames(60);

    for (int i : {0, 1}) {
        auto& bat = *w.bat(i).GetComponent<game::BatMovement>();
        EXPECT_TRUE(bat.isDead) << "bat " << i;
        EXPECT_FALSE(w.bat(i).GetComponent<eng::CircleCollider2D>()->enabled()) << "bat " << i;
    }
    for (int i : {0, 1}) {
        // Dead spiders drop away and free themselves, restored; while they drop they are dead.
        auto& spider = *w.spider(i).GetComponent<game::SpiderMovement>();
        EXPECT_TRUE(spider.isDead || !w.spider(i).activeSelf()) << "spider " << i;
        EXPECT_LT(Position(w.spider(i)).y, i == 0 ? 0.0f : -1.5f) << "spider " << i << " fell";
    }
    EXPECT_FALSE(arrow.activeSelf()) << "flew on and out on the right";
}

eng::GameObject& AirPlatform(HazardHarness& w) {
    eng::GameObject& platform = w.scene().CreateObject("AirPlatform");
    platform.AddComponent<game::AirPlatformController>();
    platform.SetActive(false);
    return platform;
}

TEST(AirPlatformController, HoldsUntilThePlayerJumpsOffThenSinksAfterADelay) {
    HazardHarness w;
    eng::GameObject& platform = AirPlatform(w);
    Place(platform, {0, -2, 0});
    w.Frames(60);
    EXPECT_EQ(Position(platform).y, -2) << "the player has not left it";

    w.player().isFirst = true;
    // Each frame schedules one step of 0.3 for 0.3 s later (18 frames at 60 a second).
    w.Frames(18);
    EXPECT_NEAR(Position(platform).y, -2, 0.31f);
    w.Frames(5);
    const float y = Position(platform).y;
    w.Frames(1);
    EXPECT_NEAR(Position(platform).y, y - 0.3f, 1e-4) << "0.3 a frame";

    // Viewport y -0.1 is world y -6: out of play there, and the steps still waiting are dropped.
    w.Frames(30);
    EXPECT_FALSE(platform.activeSelf());
    const float last = Position(platform).y;
    EXPECT_LT(last, -6);
    w.Frames(30);
    EXPECT_EQ(Position(platform).y, last);
}

}  // namespace
