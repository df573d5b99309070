/*
 * Throws the grappling hook from a simulated player and checks what the throw leaves behind in the
 * joint, the rope, the hook head, the hand hook and the archer's animation. A setup fixes the
 * screen, the start and how far along the throw the terrain lies; the harness built from it then
 * steps the physics. A player on the ledge is refused, so tests that expect a catch take the
 * player off it before throwing. Attaching marks the player as grounded again, which is why a
 * second throw needs the player airborne once more.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/player/PlayerFixture.h"

namespace {

using player_testing::PlayerHarness;
using player_testing::PlayerSetup;

// Compares x and y only, since the expected points, such as the ray's hit, are two-dimensional; a
// wrong z would go unnoticed here.
void ExpectAt(eng::Vec3 actual, eng::Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST(GrapplingHook, TheThrowDirectionComesFromTheSafeAreaAndTheStartPosition) {
    struct Case {
        int width, height;
        std::optional<eng::Rect> safeArea;
        eng::Vec3 start;
        eng::Vec3 expected;
    };
    // Each target is the start plus six times the safe area's width over its height, on both axes.
    // 1920x1080 gives 6 * 1.7778 = 10.6667, so (-5, -2) becomes (5.6667, 8.6667). The square area
    // gives 6 and so (1, 4), and 2160x1080 gives 12 and so (9, 13); the area's offset of 80 plays
    // no part.
    const Case cases[] = {
        {1920, 1080, std::nullopt, {-5, -2, 0}, {5.6667f, 8.6667f, 0}},
        {1920, 1080, eng::Rect{0, 0, 1080, 1080}, {-5, -2, 0}, {1, 4, 0}},
        {2400, 1080, eng::Rect{80, 0, 2160, 1080}, {-3, 1, 0}, {9, 13, 0}},
    };
    for (const Case& c : cases) {
        PlayerSetup setup;
        setup.width = c.width;
        setup.height = c.height;
        setup.safeArea = c.safeArea;
        setup.start = c.start;
        PlayerHarness p(setup);
        const eng::Vec3 t = p.hook().targetPos;
        EXPECT_NEAR(t.x, c.expected.x, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(t.y, c.expected.y, 1e-3f) << c.width << "x" << c.height;
        EXPECT_EQ(t.z, 0.0f);
        // Fixed for the run, wherever the player goes.
        p.player().ApplyJump();
        p.Step(20);
        EXPECT_EQ(p.hook().targetPos, t);
    }
}

TEST(GrapplingHook, RefusesWhileGroundedAttachedBelowTheViewOverOrFlying) {
    struct Case {
        const char* name;
        std::function<void(PlayerHarness&)> enter;
    };
    // The first case changes nothing because the harness starts the player on the ledge. The
    // others leave the ledge first, or being grounded would refuse the throw and hide the reason
    // under test.
    const Case cases[] = {
        {"on the ledge", [](PlayerHarness&) {}},
        {"below the view",
         [](PlayerHarness& p) {
             p.Airborne();
             p.player().SetPlayerPos({-5, -5.2f, 0});
         }},
        {"run over",
         [](PlayerHarness& p) {
             p.Airborne();
             p.player().GameOver();
         }},
        {"flying",
         [](PlayerHarness& p) {
             p.Airborne();
             p.player().isWing = true;
         }},
    };
    for (const Case& c : cases) {
        // A ceiling 5 along the throw is well within the reach of 15, so distance is not what
        // stops the hook.
        PlayerHarness p(PlayerSetup().Ceiling(5));
        c.enter(p);
        p.hook().ThrowHook();
        EXPECT_FALSE(p.hook().ReturnHolding()) << c.name;
        EXPECT_FALSE(p.hook().ReturnHook()) << c.name;
        // An empty hit tells a refusal from a throw that was made and missed.
        EXPECT_FALSE(static_cast<bool>(p.hook().hit)) << c.name << ": no ray was cast";
    }
}

TEST(GrapplingHook, ATapWhileAttachedChangesNothing) {
    PlayerHarness p(PlayerSetup().Ceiling(5));
    p.Airborne();
    p.hook().ThrowHook();
    ASSERT_TRUE(p.hook().ReturnHook());
    const eng::Vec2 anchor = p.joint().connectedAnchor;
    // Attaching has set the grounded flag, which alone would refuse the tap; with it cleared, only
    // the attached state is left to do so.
    p.player().SetGrounded(false);  // even with the grounded check out of the way
    // From one unit to the right a new ray would strike elsewhere, so an unchanged anchor shows
    // that no second throw took place.
    p.player().SetPlayerPos(p.position() + eng::Vec3{1, 0, 0});
    p.hook().ThrowHook();
    EXPECT_EQ(p.joint().connectedAnchor, anchor);
    EXPECT_TRUE(p.hook().ReturnHook());
}

TEST(GrapplingHook, TerrainBeyondFifteenIsNotCaughtAndTheNextTapMayThrowAgain) {
    struct Case {
        float along;
        bool caught;
    };
    // 14.9 and 15.1 bracket the reach of 15 closely; 3 shows that near terrain is caught too.
    for (const Case& c : {Case{14.9f, true}, Case{15.1f, false}, Case{3, true}}) {
        PlayerHarness p(PlayerSetup().Ceiling(c.along));
        p.Airborne();
        p.hook().ThrowHook();
        EXPECT_EQ(p.hook().ReturnHolding(), c.caught) << c.along;
        EXPECT_EQ(p.hook().ReturnHook(), c.caught) << c.along;
        // Only a catch grounds the player. After a miss the player stays airborne, which is what
        // lets the next tap through.
        EXPECT_EQ(p.player().ReturnGrounded(), c.caught) << c.along;
        if (c.caught) {
            EXPECT_NEAR(p.hook().hit.distance, c.along, 1e-3f);
            continue;
        }
        // The lost tap leaves nothing in the way of the next one.
        p.player().SetPlayerPos(p.position() + eng::Vec3(PlayerSetup().ThrowDirection() * 1.0f));
        p.hook().ThrowHook();
        EXPECT_TRUE(p.hook().ReturnHolding()) << "14.1 away once moved 1 along the throw";
    }
}

TEST(GrapplingHook, AttachingTiesThePlayerAtTheCaughtLengthAndRestoresTheJumps) {
    PlayerHarness p(PlayerSetup().Ceiling(4));
    p.Airborne();
    // The flags start out opposite to what attaching must leave, and the hand hook is shown, so
    // the checks below cannot pass on values that were already there.
    p.player().isDoubleJump = true;
    p.player().hookedAfterWing = false;
    p.archer().SetBool("isJumping", true);
    p.archer().SetBool("isDoubleJump", true);
    p.archer().SetBool("isAttack", true);
    p.hook().SetHookAnim(true);
    const eng::Vec3 from = p.position();

    p.hook().ThrowHook();

    const eng::Vec2 hitPoint = p.hook().hit.point;
    EXPECT_NEAR(eng::Vec2::Distance(from.xy(), hitPoint), 4, 1e-4f);
    EXPECT_TRUE(p.joint().enabled());
    EXPECT_EQ(p.joint().connectedAnchor, hitPoint);
    // The joint takes the length at the moment of the catch, so the player hangs at that distance
    // and is not pulled in.
    EXPECT_NEAR(p.joint().distance, 4, 1e-4f);
    eng::LineRenderer& rope = *p.hook().lineRenderer;
    EXPECT_TRUE(rope.enabled());
    EXPECT_EQ(rope.GetPosition(0), from);
    EXPECT_EQ(rope.GetPosition(1), eng::Vec3(hitPoint));
    ASSERT_TRUE(rope.material);
    EXPECT_NEAR(rope.material->mainTextureScale.x, 6, 1e-3f) << "the rope's texture is tuned";
    EXPECT_EQ(rope.material->mainTextureScale.y, 1);

    EXPECT_TRUE(p.player().ReturnGrounded());
    EXPECT_FALSE(p.player().isDoubleJump);
    EXPECT_TRUE(p.player().hookedAfterWing);
    for (const char* cleared : {"isJumping", "isDoubleJump", "isAttack"})
        EXPECT_FALSE(p.archer().GetBool(cleared)) << cleared;
    EXPECT_TRUE(p.archer().GetBool("isHook"));
    EXPECT_FALSE(p.hand().canRotate) << "the hand hook hides while the real one is out";
    EXPECT_FALSE(p.hand().selectedHook->activeSelf());
    ExpectAt(p.hook().archerWeapon->transform().position(), hitPoint, "the hook head");
    EXPECT_TRUE(p.hook().archerWeapon->activeSelf());

    // The impact flashes for 0.3 s.
    eng::GameObject& spark = *p.hook().hitEffect;
    EXPECT_TRUE(spark.activeSelf());
    EXPECT_EQ(spark.transform().position(), eng::Vec3(hitPoint));
    // 14 and 16 steps lie on either side of the 0.3 s; step 15, where rounding could decide, is
    // left unchecked.
    p.Step(14);
    EXPECT_TRUE(spark.activeSelf());
    p.Step(2);
    EXPECT_FALSE(spark.activeSelf());
}

// The throw's angle follows the safe area's proportions and the start (here 63 degrees at 4:3, 57
// at 16:9, 54 at 2400x1080); the head that strikes the terrain points along the rope on each.
TEST(GrapplingHook, TheHookHeadPointsAlongTheActualThrow) {
    struct Case {
        int width, height;
        std::optional<eng::Rect> safeArea;
    };
    // From a start of (-5, -2), 4:3 gives 6 * 1.3333 = 8 and so a throw along (3, 6), 63 degrees;
    // the square screen gives (1, 4), about 76. 2400x1080 comes twice because the narrower safe
    // area gives 11.11 instead of 13.33 and so a different angle, about 56.
    const Case cases[] = {
        {1440, 1080, std::nullopt}, {1920, 1080, std::nullopt},
        {2400, 1080, std::nullopt}, {2400, 1080, eng::Rect{200, 0, 2000, 1080}},
        {1080, 1080, std::nullopt},
    };
    for (const Case& c : cases) {
        PlayerSetup setup;
        setup.width = c.width;
        setup.height = c.height;
        setup.safeArea = c.safeArea;
        PlayerHarness p(setup.Ceiling(4));
        p.Airborne();
        // Taken before the throw, so the expected angle comes from the real start and the real hit
        // point and not from the hook's own target.
        const eng::Vec2 from = p.position().xy();
        p.hook().ThrowHook();
        ASSERT_TRUE(p.hook().ReturnHook()) << c.width << "x" << c.height;
        const eng::Vec2 rope = p.hook().hit.point - from;
        EXPECT_NEAR(p.hook().archerWeapon->transform().rotationZ(),
                    std::atan2(rope.y, rope.x) * eng::kRad2Deg, 1e-2f)
            << c.width << "x" << c.height;
    }
}

TEST(GrapplingHook, ChoosingAnotherWeaponShowsOnlyItsHeadAndTheNextAttachPlacesIt) {
    PlayerHarness p(PlayerSetup().Ceiling(4));
    p.Airborne();
    p.hook().ThrowHook();
    // Bound to the object itself, because archerWeapon points to another head once a weapon is
    // chosen.
    eng::GameObject& bowHead = *p.hook().archerWeapon;
    p.hook().DisableHook();
    ASSERT_TRUE(bowHead.activeSelf()) << "the head stays where it struck";
    // The number is the head's child index under archerWeaponParent.
    p.hook().SetArcherWeapon(5);
    eng::GameObject& swordHead = *p.hook().archerWeapon;
    EXPECT_EQ(&swordHead, p.hook().archerWeaponParent->GetChild(5));
    EXPECT_FALSE(bowHead.activeSelf()) << "the previous head is not left in the ceiling";
    EXPECT_TRUE(swordHead.activeSelf());
    p.hook().SetArcherWeapon(5);
    EXPECT_TRUE(swordHead.activeSelf()) << "choosing it again keeps it";
    p.Airborne();
    p.hook().ThrowHook();
    ASSERT_TRUE(p.hook().ReturnHook());
    ExpectAt(swordHead.transform().position(), p.hook().hit.point, "the sword's head");
}

TEST(GrapplingHook, TheRopeFollowsThePlayerAndTheJointHoldsItsLength) {
    PlayerHarness p(PlayerSetup().Ceiling(5));
    p.Airborne();
    // The sideways speed makes the player swing, so the rope, the joint and the lean are checked
    // at changing angles.
    p.body().SetVelocity({4, 0});
    p.hook().ThrowHook();
    const eng::Vec2 anchor = p.joint().connectedAnchor;
    for (int i = 0; i < 30; ++i) {
        p.Step();
        // Exact equality: the rope's first point must be set from the position the step ended
        // with, or it would trail the player by a step.
        EXPECT_EQ(p.hook().lineRenderer->GetPosition(0), p.position());
        EXPECT_EQ(p.hook().lineRenderer->GetPosition(1), eng::Vec3(anchor));
        EXPECT_NEAR(eng::Vec2::Distance(p.position().xy(), anchor), 5, 0.02f);
        // The archer's picture leans along the rope, towards the anchor.
        const eng::Vec2 up = anchor - p.position().xy();
        EXPECT_NEAR(p.archer().transform().localEulerAngles().z,
                    -std::atan2(up.x, up.y) * eng::kRad2Deg, 1e-3f);
    }
}

TEST(GrapplingHook, AJumpWhileHangingReleasesTheHookAndShowsTheHandHookAgain) {
    PlayerHarness p(PlayerSetup().Ceiling(5));
    p.Airborne();
    p.hook().ThrowHook();
    p.Step(5);
    ASSERT_TRUE(p.hook().ReturnHook());
    p.player().ApplyJump();
    EXPECT_FALSE(p.hook().ReturnHook());
    EXPECT_FALSE(p.hook().ReturnHolding());
    EXPECT_FALSE(p.hook().lineRenderer->enabled());
    EXPECT_FALSE(p.archer().GetBool("isHook"));
    EXPECT_TRUE(p.archer().GetBool("isJumping"));
    EXPECT_TRUE(p.hand().canRotate);
    EXPECT_TRUE(p.hand().selectedHook->activeSelf());
    ExpectAt(p.hook().archerWeapon->transform().position(), p.hook().hit.point,
             "the hook head stays where it struck");

    // Releasing a free hook does nothing: the hand hook is not shown again.
    p.hook().SetHookAnim(false);
    // The hand hook was hidden just before, so a release that wrongly ran would give itself away
    // by turning canRotate on again.
    p.hook().DisableHook();
    EXPECT_FALSE(p.hand().canRotate);
}

TEST(GrapplingHook, AttachingWithTheDoubleJumpUsedMakesTheNextRequestAGroundJump) {
    PlayerHarness p(PlayerSetup().Ceiling(6));
    p.player().ApplyJump();  // launch
    p.Step(3);
    p.player().ApplyJump();  // double jump
    p.Step();
    ASSERT_TRUE(p.player().isDoubleJump);
    p.hook().ThrowHook();
    ASSERT_TRUE(p.hook().ReturnHook());
    p.Step();
    // With the swing stopped, the change of speed over the next step comes from the jump and
    // gravity alone.
    p.body().SetVelocity({0, 0});
    const eng::Vec2 before = p.body().velocity();
    p.player().ApplyJump();
    p.Step();
    // One step of the ground jump's 400 less one step of gravity; a double jump would also have
    // left isDoubleJump set, which is checked below.
    EXPECT_NEAR((p.body().velocity() - before).y,
                400 * player_testing::kStep - player_testing::kGravityStep, 1e-3f);
    EXPECT_FALSE(p.player().ReturnGrounded());
    EXPECT_FALSE(p.player().isDoubleJump) << "the double jump is still there to use";
}

}  // namespace
