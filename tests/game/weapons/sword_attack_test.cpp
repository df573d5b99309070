/*
 * Checks a sword thrust through real fixed steps of a run: a press starts it, the blade shows
 * after a delay, the holder slides out and back, and the blade, pose and hand hook are then put
 * right. SwordRun adds shortcuts to the shared harness, and StepUntil turns counted steps into
 * game time. A thrust needs SetEquippedWeapon before ApplyAttack, and steps afterwards to move it.
 * The tests also cut a thrust short, drive it from the key, and check what the blade does to the
 * things it touches.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/hazards/BatMovement.h"
#include "game/hazards/FlamingArrowSpawner.h"
#include "game/hazards/SpiderMovement.h"
#include "game/hook/GrapplingHook.h"
#include "game/hook/SwingingHookController.h"
#include "game/scenes/GameHarness.h"
#include "game/weapons/SwordAttack.h"
#include "game/weapons/SwordController.h"
#include "game/world/TileSpawner.h"

namespace {

using game_testing::Boot;
using game_testing::GameHarness;
using game_testing::kStep;
using game_testing::Required;

// The same number goes to SetEquippedWeapon and to GetChild under weaponParent, so a weapon's
// number has to stay equal to its child position.
constexpr int kSword = 3;

class SwordRun : public GameHarness {
  public:
    SwordRun() : GameHarness({}, Boot::Run) {}

    game::SwordAttack& attack() { return FindWired<game::SwordAttack>(); }
    eng::GameObject& sword(int i = kSword) {
        return Required(Required(attack().weaponParent, "SwordAttack.weaponParent").GetChild(i),
                        "a sword");
    }
    // Local to the parent, so the player's own movement through the world does not count as thrust
    // travel.
    float holderX() { return attack().transform().localPosition().x; }
    bool swordPose() {
        return Required(player().animator, "CharacterController2D.animator")
            .GetBool("isSwordAttack");
    }
    // Reads canRotate as the sign that the hand hook is out.
    bool handHookShown() { return Find<game::SwingingHookController>().canRotate; }
    game::GrapplingHook& hook() { return Find<game::GrapplingHook>(); }

    // Steps until `done` holds; the game time it took, or a negative time after `limit` steps.
    float StepUntil(const std::function<bool()>& done, int limit = 200) {
        // Counts from 1 and tests only after a step, so a condition met at once still gives kStep,
        // never 0. That is why callers take a result above 0 to mean that it happened.
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (done())
                return static_cast<float>(i) * kStep;
        }
        return -1;
    }
};

// The holder starts at local x 0; a press with nothing equipped must leave flag, pose and position
// untouched.
TEST(SwordAttack, DoesNothingBeforeASwordIsEquipped) {
    SwordRun g;
    g.attack().ApplyAttack();
    g.Step(5);
    EXPECT_FALSE(g.attack().isAttacking);
    EXPECT_FALSE(g.swordPose());
    EXPECT_FLOAT_EQ(g.holderX(), 0);
}

TEST(SwordAttack, AThrustGoesOutAndBackAtItsSpeedShowingTheSwordOnlyMeanwhile) {
    SwordRun g;
    g.attack().SetEquippedWeapon(kSword);
    EXPECT_FALSE(g.sword().activeSelf()) << "equipping leaves the sword as it was";
    g.attack().ApplyAttack();
    EXPECT_TRUE(g.attack().isAttacking);
    EXPECT_TRUE(g.swordPose());
    EXPECT_FALSE(g.handHookShown());

    const float shown = g.StepUntil([&] { return g.sword().activeSelf(); });
    EXPECT_NEAR(shown, game::SwordAttack::kThrowDelay, kStep);
    // The second wait starts where the first one stopped, so adding `shown` gives the time since
    // the press, delay included.
    const float outFor =
        shown + g.StepUntil([&] { return g.holderX() >= game::SwordAttack::kReach; });
    // Two steps of tolerance, since each of the two waits is rounded up to a whole step.
    EXPECT_NEAR(outFor, 0.35f, 2 * kStep);
    const float backFor = g.StepUntil([&] { return !g.attack().isAttacking; });
    EXPECT_NEAR(backFor, 0.27f, 2 * kStep);

    EXPECT_LE(g.holderX(), game::SwordAttack::kRest);
    // The way back ends on the first step at or below kRest, so the overshoot stays under one step
    // of travel at 18 units a second.
    EXPECT_GT(g.holderX(), game::SwordAttack::kRest - 18 * kStep)
        << "no snap after a normal return";
    EXPECT_FALSE(g.sword().activeSelf());
    EXPECT_FALSE(g.swordPose());
    for (int i = 0; i < g.attack().weaponParent->childCount(); ++i)
        EXPECT_FALSE(g.sword(i).activeSelf()) << "sword " << i;
}

TEST(SwordAttack, APressDuringAThrustRaisesThePoseAgainButStartsNoSecondThrust) {
    SwordRun g;
    g.attack().SetEquippedWeapon(kSword);
    g.attack().ApplyAttack();
    g.Step(8);
    // Undoes what the first press set, so that only the second press can account for the pose and
    // the hidden hook below.
    g.player().SetAnimatorBool("isSwordAttack", false);
    g.hook().SetHookAnim(true);
    const float x = g.holderX();
    g.attack().ApplyAttack();
    EXPECT_TRUE(g.swordPose());
    EXPECT_FALSE(g.handHookShown());
    g.Step(6);  // past the delay a second thrust would wait out
    // Two thrusts moving the same holder would cover 12 * 18 * kStep. The 14 steps so far must end
    // short of kReach, or the turn would shorten the distance.
    EXPECT_NEAR(g.holderX() - x, 6 * 18 * kStep, 1e-3f) << "one thrust moving, not two";
    // It ends as a single thrust would, and the holder is free for the next press.
    const float rest = g.StepUntil([&] { return !g.attack().isAttacking; });
    EXPECT_GT(rest, 0);
    // A whole thrust takes about 0.35 + 0.27 = 0.62 s, and 14 steps of it have already gone by.
    EXPECT_LT(rest, 0.6f);
}

TEST(SwordAttack, TheRunEndingOnTheWayBackSnapsTheHolderHomeAndFinishes) {
    SwordRun g;
    g.attack().SetEquippedWeapon(kSword);
    g.attack().ApplyAttack();
    ASSERT_GT(g.StepUntil([&] { return g.holderX() >= game::SwordAttack::kReach; }), 0);
    g.Step(3);  // on the way back
    ASSERT_TRUE(g.attack().isAttacking);
    g.player().GameOver();
    g.Step();
    // Compared exactly: the holder is put at zero, not moved there step by step as on a normal
    // return.
    EXPECT_EQ(g.attack().transform().localPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_FALSE(g.attack().isAttacking);
    EXPECT_FALSE(g.sword().activeSelf());
    // A press with the run over does nothing.
    g.attack().ApplyAttack();
    // ApplyAttack raises the flag within the call, so no step is needed before looking.
    EXPECT_FALSE(g.attack().isAttacking);
}

TEST(SwordAttack, APlayerHiddenMidThrustComesBackReadyToThrustAgain) {
    SwordRun g;
    g.attack().SetEquippedWeapon(kSword);
    g.attack().ApplyAttack();
    g.Step(8);
    ASSERT_TRUE(g.sword().activeSelf());
    g.player().SetPlayerActiveness(false);  // as when the player drops out of view
    g.Step(3);
    g.player().SetPlayerActiveness(true);  // as a second chance does
    // No step runs after the player is shown again, so the reset must be complete by the time that
    // call returns.
    EXPECT_FALSE(g.attack().isAttacking);
    EXPECT_FALSE(g.sword().activeSelf());
    EXPECT_FALSE(g.swordPose());
    EXPECT_EQ(g.attack().transform().localPosition(), (eng::Vec3{0, 0, 0}));
    g.attack().ApplyAttack();
    // Reaching full length proves the old thrust was cleared away; a leftover isAttacking would
    // have kept this press from starting one.
    EXPECT_GT(g.StepUntil([&] { return g.holderX() >= game::SwordAttack::kReach; }), 0);
}

TEST(SwordAttack, TheHandHookComesBackOnlyInTheAirAndNotHanging) {
    struct Case {
        const char* name;
        bool leftTheLedge, hanging, shown;
    };
    const Case cases[] = {
        {"on the ledge", false, false, false},
        {"hanging on the hook", true, true, false},
        {"in the air", true, false, true},
    };
    for (const Case& c : cases) {
        SwordRun g;
        g.player().isFirst = c.leftTheLedge;
        g.hook().wasHold = c.hanging;
        g.attack().SetEquippedWeapon(kSword);
        g.attack().ApplyAttack();
        // The press hides the hand hook, so what is read afterwards is what the end of the thrust
        // decided from isFirst and wasHold.
        ASSERT_GT(g.StepUntil([&] { return !g.attack().isAttacking; }), 0) << c.name;
        EXPECT_EQ(g.handHookShown(), c.shown) << c.name;
    }
}

TEST(SwordAttack, TheButtonShowsAndHidesThroughItsGroup) {
    SwordRun g;
    eng::CanvasGroup& group =
        Required(g.attack().swordAttackButtonCanvas, "SwordAttack.swordAttackButtonCanvas");
    EXPECT_EQ(group.alpha(), 0) << "hidden until a sword is equipped";
    // Showing twice in a row must change nothing. The two flags go with alpha because an invisible
    // group could otherwise still catch touches.
    for (bool shown : {true, true, false}) {
        g.attack().SetButtonActiveness(shown);
        EXPECT_EQ(group.alpha(), shown ? 1 : 0);
        EXPECT_EQ(group.interactable, shown);
        EXPECT_EQ(group.blocksRaycasts, shown);
    }
}

TEST(SwordAttack, TheAttackKeyThrustsOnceTheSwordButtonReplacesTheBows) {
    SwordRun g;
    g.attack().SetEquippedWeapon(kSword);
    g.h().Run("key K");
    g.Frames(1);
    EXPECT_FALSE(g.attack().isAttacking) << "the bow's button is the one shown";
    // Equipping alone does not hand the key over: the bow's button has to go and the sword's has
    // to show.
    g.gm().SetAttackButtonActiveness(false);
    g.attack().SetButtonActiveness(true);
    g.h().Run("key K");
    g.Frames(1);
    EXPECT_TRUE(g.attack().isAttacking);
}

TEST(SwordController, EachTagMeetsItsOwnEnd) {
    struct Case {
        const char* name;
        // The collider the sword touches, and whether the touch did its work.
        std::function<eng::Collider2D&(SwordRun&)> touched;
        // Both functions take the run as an argument because each case gets a fresh one, and its
        // objects exist only there.
        std::function<bool(SwordRun&)> done;
    };
    // The return type is spelled out because a lambda without it would return the object by value.
    auto bat = [](SwordRun& g) -> eng::GameObject& {
        return *g.Find<game::FlamingArrowSpawner>().batList.at(0);
    };
    auto arrow = [](SwordRun& g) -> eng::GameObject& {
        return *g.Find<game::FlamingArrowSpawner>().arrowList.at(0);
    };
    auto spider = [](SwordRun& g) -> game::SpiderMovement& {
        return *g.Find<game::TileSpawner>().spiders.at(0)->GetComponent<game::SpiderMovement>();
    };
    const Case cases[] = {
        {"bat",
         [&](SwordRun& g) -> eng::Collider2D& { return *bat(g).GetComponent<eng::Collider2D>(); },
         [&](SwordRun& g) {
             return bat(g).GetComponent<game::BatMovement>()->isDead &&
                    !bat(g).GetComponent<eng::Collider2D>()->enabled();
         }},
        {"spider", [&](SwordRun& g) -> eng::Collider2D& { return *spider(g).spiderCollider; },
         [&](SwordRun& g) { return spider(g).isDead; }},
        {"spider's web",
         [&](SwordRun& g) -> eng::Collider2D& { return *spider(g).spiderWebCollider; },
         [&](SwordRun& g) { return spider(g).isDead; }},
        {"arrow",
         [&](SwordRun& g) -> eng::Collider2D& { return *arrow(g).GetComponent<eng::Collider2D>(); },
         [&](SwordRun& g) { return !arrow(g).activeSelf(); }},
    };
    for (const Case& c : cases) {
        SwordRun g;
        eng::Collider2D& other = c.touched(g);
        // Pooled objects may be inactive. An inactive arrow would already count as done, which the
        // ASSERT_FALSE below guards against; the parent is woken too, for a collider that sits on
        // a child object.
        other.gameObject().SetActive(true);
        if (eng::GameObject* parent = other.gameObject().parent())
            parent->SetActive(true);
        ASSERT_FALSE(c.done(g)) << c.name;
        // Calls the handler directly, so neither a thrust nor a physics overlap is needed and only
        // the response to the touched collider is tested.
        g.sword().GetComponent<game::SwordController>()->OnTriggerEnter2D(other);
        EXPECT_TRUE(c.done(g)) << c.name;
    }
}

TEST(SwordController, AThrustKillsABatInItsPath) {
    SwordRun g;
    eng::GameObject& bat = *g.Find<game::FlamingArrowSpawner>().batList.at(0);
    const eng::Vec3 blade = g.attack().weaponParent->transform().position();
    // Three units ahead at blade height, which a thrust at 18 units a second covers in about 0.17
    // s once the delay is over. Placed before it is activated, so the bat is not live at its old
    // position.
    bat.transform().SetPosition({blade.x + 3, blade.y, 0});
    bat.SetActive(true);
    g.attack().SetEquippedWeapon(kSword);
    g.attack().ApplyAttack();
    // Here the hit has to come from the stepped physics, within 30 steps; running out gives -1 and
    // fails.
    EXPECT_GT(g.StepUntil([&] { return bat.GetComponent<game::BatMovement>()->isDead; }, 30), 0);
}

}  // namespace
