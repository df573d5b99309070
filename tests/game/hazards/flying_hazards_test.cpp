// Flaming arrows and bats from the hazard spawner's pools: how they fly, how a re-used object
// speeds up, how a bat dies, and when each leaves play.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/hazards/BatMovement.h"
#include "game/hazards/FlamingArrowController.h"
#include "game/hazards/HazardFixture.h"

namespace {

using hazard_testing::HazardHarness;
using hazard_testing::Place;
using hazard_testing::Position;

enum class Kind { Arrow, Bat };

eng::GameObject& Member(HazardHarness& w, Kind kind) {
    return kind == Kind::Arrow ? w.arrow(0) : w.bat(0);
}

// The displacement per frame of one object's n-th activation, measured over two frames.
float StepOfActivation(HazardHarness& w, eng::GameObject& hazard) {
    Place(hazard, {5, 0, 0});
    w.Frames(1);
    const float before = Position(hazard).x;
    w.Frames(2);
    const float step = (before - Position(hazard).x) / 2;
    hazard.SetActive(false);
    return step;
}

TEST(FlyingHazards, EveryReuseOfOnePooledObjectFliesAThousandthFaster) {
    struct Case {
        int activation;
        float perFrame;
    };
    const Case cases[] = {{1, 0.1f}, {2, 0.101f}, {3, 0.102f}, {4, 0.103f}, {5, 0.104f}};
    for (Kind kind : {Kind::Arrow, Kind::Bat}) {
        HazardHarness w;
        eng::GameObject& hazard = Member(w, kind);
        int activation = 0;
        for (const Case& c : cases) {
            float step = 0;
            while (activation < c.activation) {
                step = StepOfActivation(w, hazard);
                ++activation;
            }
            EXPECT_NEAR(step, c.perFrame, 1e-5)
                << (kind == Kind::Arrow ? "arrow" : "bat") << ", activation " << c.activation;
            EXPECT_EQ(Position(hazard).y, 0) << "straight to the left";
        }
        // Another object of the same pool has its own count.
        EXPECT_NEAR(StepOfActivation(w, kind == Kind::Arrow ? w.arrow(1) : w.bat(1)), 0.1f, 1e-5);
    }
}

TEST(FlyingHazards, ALiveHazardLeavesPlayATenthOfAViewBeyondTheLeftEdge) {
    // Viewport x -0.1 is world x -10.67; each frame moves the hazard 0.1 to the left.
    const float bound = -hazard_testing::kViewHalfWidth - 0.1f * hazard_testing::kViewWidth;
    struct Case {
        float startX;
        int framesInPlay;  // frames that still move it
    };
    const Case cases[] = {{bound + 0.25f, 3}, {bound + 0.05f, 1}, {bound - 0.01f, 0}};
    for (Kind kind : {Kind::Arrow, Kind::Bat}) {
        for (const Case& c : cases) {
            HazardHarness w;
            eng::GameObject& hazard = Member(w, kind);
            Place(hazard, {c.startX, 1.5f, 0});
            w.Frames(10);
            EXPECT_FALSE(hazard.activeSelf()) << c.startX;
            EXPECT_NEAR(Position(hazard).x, c.startX - 0.1f * static_cast<float>(c.framesInPlay),
                        1e-4)
                << c.startX;
        }
    }
}

TEST(FlyingHazards, AHitBatDropsAwayBelowTheViewAndFliesAgainWhenReused) {
    HazardHarness w;
    eng::GameObject& bat = w.bat(0);
    auto& movement = *bat.GetComponent<game::BatMovement>();
    auto& animator = *bat.GetComponent<eng::Animator>();
    Place(bat, {4, 1, 0});
    w.Frames(3);
    EXPECT_EQ(animator.stateName(), "Flying");

    movement.SetIsDead();
    EXPECT_TRUE(movement.isDead);
    EXPECT_TRUE(animator.GetBool("isDead"));
    const eng::Vec3 hit = Position(bat);
    w.Frames(5);
    EXPECT_EQ(animator.stateName(), "Dying");
    EXPECT_EQ(Position(bat).x, hit.x) << "no longer flies left";
    EXPECT_NEAR(Position(bat).y, hit.y - 5 * 0.2f, 1e-4) << "0.2 a frame, straight down";

    // Below viewport y -0.1 (world y -6) it leaves play.
    int frames = 5;
    while (bat.activeSelf() && frames < 100) {
        w.Frames(1);
        ++frames;
    }
    EXPECT_FALSE(bat.activeSelf());
    EXPECT_LT(Position(bat).y, -6);
    EXPECT_GT(Position(bat).y, -6 - 0.2f - 1e-4);

    // Reused: alive, collider on (an arrow hit turns it off), flying and flapping again.
    bat.GetComponent<eng::CircleCollider2D>()->SetEnabled(false);
    Place(bat, {4, 1, 0});
    EXPECT_FALSE(movement.isDead);
    EXPECT_TRUE(bat.GetComponent<eng::CircleCollider2D>()->enabled());
    w.Frames(2);
    EXPECT_FALSE(animator.GetBool("isDead"));
    EXPECT_EQ(animator.stateName(), "Flying");
    EXPECT_NEAR(Position(bat).x, 4 - 2 * 0.101f, 1e-4);
}

TEST(FlyingHazards, TracingMarkersShowOnlyWhileEnemyTracingIsOwned) {
    for (bool owned : {false, true}) {
        HazardHarness w;
        w.player().SetEnemyTracing(owned);
        for (Kind kind : {Kind::Arrow, Kind::Bat}) {
            eng::GameObject& hazard = Member(w, kind);
            Place(hazard, {5, 0, 0});
            w.Frames(1);
            EXPECT_EQ(hazard.GetChild(0)->activeSelf(), owned);
        }
    }
}

}  // namespace
