// The player's contacts in the whole game scene: deaths by tag, pickups, the thread, the
// protections' `dodged`, the end of a run below the view and the player's side of a continue.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hazards/SpiderMovement.h"
#include "game/hook/GrapplingHook.h"
#include "game/scenes/GameHarness.h"
#include "game/world/TileSpawner.h"
#include "game/world/TrapRendering.h"

namespace {

using game_testing::GameHarness;
using game_testing::kStep;

// The whole game scene in a run, stepped by frames of exactly one physics step each, so that an
// object placed on the player is touched in the next frame.
class RunningGame {
  public:
    GameHarness g{{}, game_testing::Boot::Run};

    game::CharacterController2D& player() { return g.player(); }
    game::GameManager& gm() { return g.gm(); }
    game::GrapplingHook& hook() { return g.Find<game::GrapplingHook>(); }
    eng::Rigidbody2D& body() { return g.body(); }
    eng::Vec3 position() { return player().gameObject().transform().position(); }
    eng::CanvasGroup& screen() { return g.gameOver(); }

    void Step(int n = 1) { g.Step(n); }
    // Off the ledge and rising, clear of everything.
    void Launch() {
        // The jump comes first, since the frames after it are what carry the player clear of the
        // ledge.
        player().ApplyJump();
        Step(5);
    }
    // Launched and swinging on a tile set of the ceiling.
    void Swing() {
        // The hook is thrown only once the player is well into the air. A failed assertion leaves
        // this helper but not the calling test, which would then go on without a swing.
        player().ApplyJump();
        Step(12);
        hook().ThrowHook();
        ASSERT_TRUE(hook().ReturnHolding());
        Step(3);
    }

    // A tagged trigger on the player; traps, like the level's, carry their picture and the
    // component that keeps them on their tile.
    eng::GameObject& Place(const std::string& tag, eng::Vec3 offset = {}) {
        // The counter keeps names distinct, such as TestTrap0 and then TestArrow1, so a failure
        // message points to one object.
        eng::GameObject& o = g.scene().CreateObject("Test" + tag + std::to_string(placed_++));
        o.tag = tag;
        // The position is taken once and the object does not follow the player, so step soon after
        // placing it.
        o.transform().SetPosition(position() + offset);
        auto& box = o.AddComponent<eng::BoxCollider2D>();
        // A trigger reports the contact without pushing the player, so any change of motion comes
        // from the game's own reaction.
        box.isTrigger = true;
        box.size = {0.6f, 0.6f};
        o.AddComponent<eng::SpriteRenderer>();
        if (tag == "Trap")
            o.AddComponent<game::TrapRendering>();
        return o;
    }
    // A pooled spider of the level, hung so that its thread crosses the player.
    game::SpiderMovement& SpiderWithThreadOnPlayer() {
        // Takes the first spider of the pool on every call, so a second call in one test would
        // move the same spider.
        eng::GameObject& spider = *g.scene().FindComponent<game::TileSpawner>()->spiders.front();
        // The spider sits 1.6 below the player, which leaves the thread above it to do the
        // touching. It is placed before being activated, so it never appears elsewhere.
        spider.transform().SetPosition(position() - eng::Vec3{0, 1.6f, 0});
        spider.SetActive(true);
        return *spider.GetComponent<game::SpiderMovement>();
    }

    // True only when the swap is complete: skeleton on, animator and living picture off. False
    // therefore also covers a half-done swap, and a test that needs the skeleton itself hidden
    // checks its sprite directly.
    bool SkeletonShown() {
        return player().skeletonSprite->enabled() && !player().animator->enabled() &&
               !player().animator->gameObject().GetComponent<eng::SpriteRenderer>()->enabled();
    }
    std::string Text(const eng::Ref<eng::Text>& label) { return label->text; }

  private:
    int placed_ = 0;
};

TEST(PlayerContacts, EachDeadlyTagEndsTheRunInItsOwnWay) {
    struct Case {
        const char* tag;
        bool trap;  // the body stops and the trap is painted; otherwise the hazard goes
    };
    const Case cases[] = {{"Trap", true}, {"Arrow", false}, {"Bat", false}, {"Spider", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // A new game for each tag, because a death ends the run and would mask the next one.
        RunningGame r;
        // Starts from a swing so that the death also has to release the hook.
        r.Swing();
        // Drops the sounds made while launching and swinging, so the exact list below holds only
        // those of the contact.
        r.g.ClearPlays();
        eng::GameObject& hazard = r.Place(c.tag);
        r.Step();

        EXPECT_TRUE(r.player().ReturnIsOver());
        EXPECT_FALSE(r.hook().ReturnHolding());
        EXPECT_TRUE(r.SkeletonShown());
        EXPECT_EQ(r.gm().ReturnHighScore(), static_cast<int>(r.gm().score)) << "best raised";
        EXPECT_EQ(r.g.EffectVolumes("blood"), std::vector<float>{0.3f});
        EXPECT_GT(r.screen().alpha(), 0);
        // The red channel tells the two screens apart: 0 for the trap's, 1 for the plain one.
        const float tint = r.gm().gameOverBgImage->color.r;
        EXPECT_EQ(tint, c.trap ? 0 : 1) << "bloody or plain screen";
        EXPECT_EQ(hazard.activeSelf(), c.trap);
        const std::string painted = hazard.GetComponent<eng::SpriteRenderer>()->sprite.name;
        EXPECT_EQ(painted == "bloody-trap", c.trap);

        // Taken after the contact frame, so the five frames that follow show only what the body
        // does once dead.
        const eng::Vec3 caughtAt = r.position();
        r.Step(5);
        if (c.trap) {
            // Exact equality is intended: a body at rest must not drift even slightly under
            // gravity.
            EXPECT_EQ(r.position(), caughtAt) << "asleep where the trap caught it";
        } else {
            EXPECT_LT(r.position().y, caughtAt.y) << "falls on under gravity";
        }
        EXPECT_TRUE(r.player().IsPlayerActive()) << "dead, but still in view";
    }
}

TEST(PlayerContacts, AGemTouchedAtTheTopOfTheBalanceKeepsItThere) {
    RunningGame r;
    r.Launch();
    // Adding one to the largest 32-bit value would overflow, so the count has to stay at
    // 2147483647.
    r.player().gemCount = std::numeric_limits<int32_t>::max();
    r.Place("Gem");
    r.Step();
    EXPECT_EQ(r.player().gemCount, std::numeric_limits<int32_t>::max());
}

TEST(PlayerContacts, WhileDodgedHazardsAreHarmlessButPickupsAreStillCollected) {
    RunningGame r;
    r.Launch();
    r.player().dodged = true;
    // Below the full 10, so that the refill can be seen.
    r.player().ammo = 4;
    const int gems = r.player().gemCount;
    r.g.ClearPlays();
    // All four hazards share the player's spot, so a single step tests every contact at once.
    eng::GameObject* hazards[] = {&r.Place("Trap"), &r.Place("Arrow"), &r.Place("Bat"),
                                  &r.Place("Spider")};
    game::SpiderMovement& spider = r.SpiderWithThreadOnPlayer();
    eng::GameObject& gem = r.Place("Gem");
    eng::GameObject& quiver = r.Place("Quiver");
    r.Step();

    EXPECT_FALSE(r.player().ReturnIsOver());
    EXPECT_FALSE(r.SkeletonShown());
    EXPECT_EQ(r.g.EffectPlays("blood"), 0);
    for (eng::GameObject* hazard : hazards)
        EXPECT_TRUE(hazard->activeSelf()) << hazard->name;
    EXPECT_FALSE(spider.isDead);
    // The launched player is still moving, so a velocity of zero could only mean that a trap took
    // hold.
    EXPECT_NE(r.body().velocity(), (eng::Vec2{0, 0})) << "no trap stopped the body";

    EXPECT_EQ(r.player().gemCount, gems + 1);
    EXPECT_FALSE(gem.activeSelf());
    EXPECT_EQ(r.player().ammo, 10);
    EXPECT_FALSE(quiver.activeSelf());
}

TEST(PlayerContacts, AGemTouchedAfterDeathStillCountsWithItsLabelSoundAndSparkle) {
    RunningGame r;
    r.Launch();
    r.Place("Bat");
    r.Step();
    ASSERT_TRUE(r.player().ReturnIsOver());
    // Read after the death, so the difference of one below belongs to this gem alone.
    const int gems = r.player().gemCount;
    r.g.ClearPlays();

    eng::GameObject& gem = r.Place("Gem");
    // Noted before the step, as the sparkle must appear where the gem was and not where the
    // falling player has got to.
    const eng::Vec3 gemAt = gem.transform().position();
    r.Step();
    EXPECT_EQ(r.player().gemCount, gems + 1);
    // With 5 gems before the contact, the label must read x6.
    EXPECT_EQ(r.Text(r.gm().gemText), std::string("x").append(std::to_string(gems + 1)));
    EXPECT_EQ(r.g.EffectVolumes("gem"), std::vector<float>{0.5f});
    EXPECT_FALSE(gem.activeSelf());
    const eng::GameObject& sparkle = *r.gm().gemVfx.front();
    EXPECT_TRUE(sparkle.activeSelf());
    EXPECT_EQ(sparkle.transform().position(), gemAt);

    // Copies the live count into the record; data is checked only after this call.
    r.player().AssignValuesToData();
    EXPECT_EQ(r.player().data.ReturnGem(), gems + 1) << "saved with the progress";
}

TEST(PlayerContacts, ASecondDeadlyContactChangesNoScreenAndNoBestScore) {
    RunningGame r;
    r.Launch();
    r.Place("Trap");
    r.Step();
    ASSERT_TRUE(r.player().ReturnIsOver());
    const int best = r.gm().ReturnHighScore();
    // Lets the fade advance without finishing: the later check needs alpha still growing, so a
    // much shorter fade would break it.
    r.Step(10);
    const float alpha = r.screen().alpha();
    r.g.ClearPlays();

    // A trap and an arrow together show both halves of the rule: the second trap is not painted,
    // yet the arrow is still removed.
    eng::GameObject& secondTrap = r.Place("Trap");
    eng::GameObject& arrow = r.Place("Arrow");
    r.Step();
    EXPECT_EQ(r.g.EffectPlays("blood"), 0);
    EXPECT_NE(secondTrap.GetComponent<eng::SpriteRenderer>()->sprite.name, "bloody-trap");
    EXPECT_FALSE(arrow.activeSelf()) << "the hazard still goes";
    EXPECT_GT(r.screen().alpha(), alpha) << "the first fade goes on";
    EXPECT_EQ(r.gm().gameOverBgImage->color.r, 0) << "still the trap's screen";
    EXPECT_EQ(r.gm().ReturnHighScore(), best);
    EXPECT_TRUE(r.SkeletonShown());
    EXPECT_TRUE(r.player().ReturnIsOver());
}

TEST(PlayerContacts, HangingBelowTheViewGoesOnUntilTheHookLetsGo) {
    RunningGame r;
    r.Swing();
    // The camera only follows in x: raised, it leaves the swinging player below its view.
    eng::Transform& camera = r.gm().scene().Find("Main Camera")->transform();
    // Only the height changes, so the follower has no reason to bring the camera back down.
    camera.SetPosition(camera.position() + eng::Vec3{0, 12, 0});
    r.Step(3);
    // Confirms the setup: the player really is below the view before anything is concluded from
    // the run going on.
    ASSERT_LT(r.position().y, camera.position().y - 5);
    EXPECT_TRUE(r.player().IsPlayerActive());
    EXPECT_FALSE(r.player().ReturnIsOver());
    EXPECT_EQ(r.screen().alpha(), 0);

    // The hook was the only thing keeping the run alive, so one frame after the release is enough
    // to end it.
    r.hook().DisableHook();
    r.Step();
    EXPECT_FALSE(r.player().IsPlayerActive());
    EXPECT_TRUE(r.player().ReturnIsOver());
    EXPECT_FALSE(r.player().skeletonSprite->enabled()) << "a fall shows no skeleton";
    EXPECT_EQ(r.gm().gameOverBgImage->color.r, 1) << "the plain screen";
}

TEST(PlayerContacts, AQuiverRefillsToTenRatherThanAddingTen) {
    // From 3, adding ten would give 13. Starting at 10 shows that a full player still uses up the
    // quiver.
    for (int before : {3, 0, 10}) {
        RunningGame r;
        r.Launch();
        r.player().ammo = before;
        eng::GameObject& quiver = r.Place("Quiver");
        r.Step();
        EXPECT_EQ(r.player().ammo, 10) << before;
        EXPECT_EQ(r.Text(r.gm().ammoText), "10/10") << before;
        EXPECT_FALSE(quiver.activeSelf()) << before;
    }
}

TEST(PlayerContacts, TouchingAThreadCutsItOnlyWhileTheRunIsOn) {
    for (bool runOver : {false, true}) {
        SCOPED_TRACE(runOver ? "after the run ended" : "in play");
        RunningGame r;
        r.Launch();
        if (runOver)
            r.player().GameOver();
        // Fetched after the run may have been ended, so both cases meet the same thread and differ
        // only in that state.
        game::SpiderMovement& spider = r.SpiderWithThreadOnPlayer();
        r.Step();
        EXPECT_EQ(spider.isDead, !runOver);
        // Cutting the thread switches off its collider, so it stays enabled just when the run was
        // already over.
        EXPECT_EQ(spider.spiderWebCollider->enabled(), runOver);
        EXPECT_EQ(r.player().ReturnIsOver(), runOver) << "a thread harms no one";
        EXPECT_TRUE(spider.gameObject().activeSelf());
    }
}

TEST(PlayerContacts, AContinueAfterAFlightLetsTheNextJumpLaunchFromTheAirPlatform) {
    RunningGame r;
    r.Launch();
    // Set by hand to stand in for the end of a flight; the refused jump below proves that the
    // state took effect before the continue has to clear it.
    r.player().hookedAfterWing = false;  // gliding after a flight: jumps wait for the hook
    r.player().ApplyJump();
    EXPECT_FALSE(r.player().isDoubleJump) << "refused while gliding";
    r.Place("Arrow");
    r.Step();
    ASSERT_TRUE(r.player().ReturnIsOver());

    r.gm().GrabContinueGame();  // as a watched advertisement grants it
    // Checked before any step, so the player must be back as soon as the call returns.
    ASSERT_TRUE(r.player().IsPlayerActive());
    EXPECT_FALSE(r.SkeletonShown());
    // The player must be at rest first, or leftover motion would mix with the launch measured
    // below.
    r.Step(20);  // settled on the platform

    const eng::Vec2 before = r.body().velocity();
    r.player().ApplyJump();
    r.Step();
    const eng::Vec2 launch = r.body().velocity() - before;
    // Force over mass times the step: 400 / 2.5 is 160, multiplied by kStep. Only x is compared,
    // since gravity adds to y.
    EXPECT_NEAR(launch.x, 400 / 2.5f * kStep, 1e-3) << "a launch, forward";
    EXPECT_TRUE(r.player().IsFirst());
    EXPECT_TRUE(r.player().airPlatformAnimator->GetBool("isDithering"));
}

}  // namespace
