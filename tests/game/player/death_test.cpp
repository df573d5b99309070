/*
 * Drives a player harness through the ways a run ends and the continue that undoes one. Falling
 * out of view is tested through the checks the player offers, a trap through a real physics
 * contact, and the continue by spoiling the state by hand first. The hook, the body and the
 * animator share that state, so the tests read them next to the player's own flags.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerFixture.h"
#include "game/world/TrapRendering.h"

namespace {

using player_testing::PlayerHarness;
using player_testing::PlayerSetup;

// Each case gets a fresh harness. CheckIsOver returns true while the run goes on: at -5.1 it is
// false without the hook but true with it, although CheckLegitPos is false both times. Exactly
// -5.0 still counts as inside the view.
TEST(PlayerDeath, BelowTheViewEndsTheRunOnlyWhenTheHookDoesNotHold) {
    struct Case {
        float y;
        bool hooked;
        bool goesOn;
    };
    // The view spans y from -5 to 5.
    const Case cases[] = {
        {-4.9f, false, true}, {-5.1f, false, false}, {-5.1f, true, true}, {-5.0f, false, true}};
    for (const Case& c : cases) {
        PlayerHarness p(PlayerSetup().Ceiling(14));
        p.Airborne();
        if (c.hooked) {
            p.hook().ThrowHook();
            ASSERT_TRUE(p.hook().ReturnHolding());
        }
        p.player().SetPlayerPos({-5, c.y, 0});
        EXPECT_EQ(p.player().CheckLegitPos(), c.y >= -5) << c.y;
        EXPECT_EQ(p.player().CheckIsOver(), c.goesOn) << c.y << (c.hooked ? " hooked" : "");
        // The failed check also deactivates the player, yet leaves the over flag unset.
        EXPECT_EQ(p.player().IsPlayerActive(), c.goesOn) << c.y;
        EXPECT_FALSE(p.player().ReturnIsOver()) << "the check itself ends no run";
    }
}

TEST(PlayerDeath, ThePlayerIsPlacedAndShownThroughItsOwnObject) {
    PlayerHarness p;
    p.player().SetPlayerPos({2, 3, 0});
    EXPECT_EQ(p.position(), (eng::Vec3{2, 3, 0}));
    p.player().SetPlayerActiveness(false);
    EXPECT_FALSE(p.player().IsPlayerActive());
    EXPECT_FALSE(p.player().gameObject().activeInHierarchy());
    p.player().SetPlayerActiveness(true);
    EXPECT_TRUE(p.player().IsPlayerActive());
    EXPECT_FLOAT_EQ(p.player().ReturnPlayerPosX(), 2);
}

TEST(PlayerDeath, ATrapStopsTheBodyReleasesTheHookAndShowsTheSkeleton) {
    for (bool hooked : {false, true}) {
        PlayerHarness p(PlayerSetup().Ceiling(6));
        p.Airborne();
        p.player().SetPlayerPos({-4, -1, 0});  // clear of the ledge
        if (hooked)
            p.hook().ThrowHook();
        // A moving body makes the zero velocity checked later mean something.
        p.body().SetVelocity({3, 1});
        p.Step(5);
        ASSERT_EQ(p.hook().ReturnHook(), hooked);

        eng::GameObject& trap = p.scene().CreateObject("Trap");
        trap.tag = "Trap";
        // The trap sits right on the player, so the next physics step reports the contact.
        trap.transform().SetPosition(p.position());
        auto& sensor = trap.AddComponent<eng::BoxCollider2D>();
        sensor.isTrigger = true;
        sensor.size = {0.6f, 0.6f};
        trap.AddComponent<eng::SpriteRenderer>();
        trap.AddComponent<game::TrapRendering>();
        p.Step();

        EXPECT_TRUE(p.player().ReturnIsOver()) << hooked;
        EXPECT_FALSE(p.hook().ReturnHook()) << hooked;
        EXPECT_FALSE(p.hook().ReturnHolding()) << hooked;
        EXPECT_FALSE(p.archer().enabled()) << hooked;
        EXPECT_FALSE(p.archer().gameObject().GetComponent<eng::SpriteRenderer>()->enabled());
        EXPECT_TRUE(p.player().skeletonSprite->enabled()) << hooked;
        if (hooked)
            continue;
        const eng::Vec3 caughtAt = p.position();
        // Ten more steps would reveal leftover speed or gravity as a drift.
        p.Step(10);
        EXPECT_EQ(p.body().velocity(), (eng::Vec2{0, 0}));
        EXPECT_EQ(p.position(), caughtAt) << "the body stays where the trap caught it";
    }
}

TEST(PlayerDeath, AContinueRestoresThePlayerAsOnAPlatform) {
    PlayerHarness p;
    // Everything the continue has to reset is first set to the opposite value, such as a gravity
    // scale of 0.5 that must return to 3.
    p.player().ApplyJump();
    p.Step(5);
    p.player().hookedAfterWing = false;
    p.player().GameOver();
    p.player().SwapPlayerSprite();
    p.archer().SetBool("isJumping", true);
    p.body().gravityScale = 0.5f;

    p.player().SetIsOverSecondChance();
    EXPECT_FALSE(p.player().ReturnIsOver());
    EXPECT_FALSE(p.player().IsFirst());
    EXPECT_TRUE(p.player().ReturnGrounded());
    EXPECT_TRUE(p.player().secondChance);
    EXPECT_TRUE(p.player().hookedAfterWing);
    EXPECT_EQ(p.body().gravityScale, 3);
    EXPECT_TRUE(p.archer().enabled());
    EXPECT_FALSE(p.player().skeletonSprite->enabled());
    EXPECT_FALSE(p.archer().GetBool("isJumping"));
    EXPECT_EQ(p.archer().stateName(), "ArcherIdle");
}

}  // namespace
