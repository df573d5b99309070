// The bow in the whole game scene: the pool of five arrows, a shot and its pose and sound, the
// shots that do nothing, the ammunition count, and an arrow that does not fly past what it meets.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/hazards/BatMovement.h"
#include "game/hazards/FlamingArrowSpawner.h"
#include "game/hook/SwingingHookController.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::GameHarness;

class Bow : public ::testing::Test {
  protected:
    GameHarness g{{}, game_testing::Boot::Run};

    game::CharacterController2D& player() { return g.player(); }
    bool Pose() { return player().animator->GetBool("isAttack"); }
    std::string Count() { return g.gm().ammoText->text; }
    int Flying() {
        int n = 0;
        for (const auto& arrow : player().archerArrowList)
            n += arrow->activeSelf();
        return n;
    }
    size_t ArrowsInScene() { return g.h().Inspect("ArcherArrow").size(); }
    // All five out, as if shot a moment ago, without spending ammunition.
    void AllInFlight() {
        for (const auto& arrow : player().archerArrowList) {
            arrow->transform().SetPosition(player().gameObject().transform().position());
            arrow->SetActive(true);
        }
    }
};

TEST_F(Bow, FiveInactiveArrowsAreMadeOnTheFirstFrameAndNeverMore) {
    ASSERT_EQ(player().archerArrowList.size(), 5u);
    std::set<const eng::GameObject*> distinct;
    for (const auto& arrow : player().archerArrowList) {
        ASSERT_TRUE(arrow);
        EXPECT_FALSE(arrow->activeSelf());
        distinct.insert(arrow.get());
    }
    EXPECT_EQ(distinct.size(), 5u);
    EXPECT_EQ(ArrowsInScene(), 5u);
    EXPECT_EQ(Count(), "10/10");

    // Ten shots spread out so that freed arrows are reused, and a second fill asked for.
    for (int i = 0; i < 10; ++i) {
        player().ThrowArrow();
        g.Frames(8);
    }
    player().InitPlayerArrows();
    EXPECT_EQ(ArrowsInScene(), 5u);
    for (const auto& arrow : player().archerArrowList)
        EXPECT_TRUE(distinct.count(arrow.get()));
    EXPECT_EQ(player().ammo, 0);
}

TEST_F(Bow, AShotLaunchesTheFirstFreeArrowAheadOfThePlayerAndSpendsOne) {
    auto& handHook = g.Find<game::SwingingHookController>();
    player().ApplyJump();
    g.Frames(2);
    ASSERT_TRUE(handHook.canRotate) << "the hand hook spins once the player is off";
    const eng::Vec3 at = player().gameObject().transform().position();
    player().ThrowArrow();
    const eng::GameObject& first = *player().archerArrowList[0];
    EXPECT_TRUE(first.activeSelf());
    EXPECT_EQ(Flying(), 1);
    const eng::Vec3 placed = first.transform().position();
    EXPECT_FLOAT_EQ(placed.x, at.x + 0.75f);
    EXPECT_FLOAT_EQ(placed.y, at.y);
    EXPECT_EQ(player().ammo, 9);
    EXPECT_EQ(Count(), "9/10");
    EXPECT_TRUE(Pose());
    EXPECT_EQ(g.EffectVolumes("bowShot"), std::vector<float>{0.7f});
    EXPECT_FALSE(handHook.canRotate) << "the hand hook is put away";

    g.Frames(3);  // past the 0.03 s of the pose
    EXPECT_FALSE(Pose());
    EXPECT_GT(first.transform().position().x, placed.x) << "it flies to the right";

    // The second shot takes the next slot; two from a full quiver leave the 8 the hidden dragon
    // effect asks for.
    player().ThrowArrow();
    EXPECT_TRUE(player().archerArrowList[1]->activeSelf());
    EXPECT_EQ(player().ammo, 8);
    EXPECT_EQ(Count(), "8/10");
}

TEST_F(Bow, WithAllFiveInFlightAShotDrawsAndSoundsButSpendsNothingAndThePoseStays) {
    AllInFlight();
    player().ThrowArrow();
    EXPECT_EQ(player().ammo, 10);
    EXPECT_EQ(Count(), "10/10");
    EXPECT_TRUE(Pose());
    EXPECT_EQ(g.EffectPlays("bowShot"), 1);
    g.Frames(10);
    EXPECT_TRUE(Pose()) << "no routine ends this pose; the hook's next hold does";
}

TEST_F(Bow, TheLastArrowShowsZeroAndTheBowThenDoesNothingAtAll) {
    player().ammo = 1;
    player().ThrowArrow();
    EXPECT_EQ(Count(), "0/10");
    g.Frames(3);
    g.ClearPlays();
    player().ThrowArrow();
    EXPECT_EQ(player().ammo, 0);
    EXPECT_EQ(Flying(), 1);
    EXPECT_FALSE(Pose());
    EXPECT_EQ(g.EffectPlays("bowShot"), 0);
}

TEST_F(Bow, DuringAFlightOrAfterTheRunTheBowDoesNothing) {
    struct Case {
        const char* name;
        bool isWing, isOver;
    };
    for (const Case& c :
         {Case{"wing boost or dragon flight", true, false}, Case{"run over", false, true}}) {
        player().isWing = c.isWing;
        player().isOver = c.isOver;
        player().ThrowArrow();
        EXPECT_EQ(player().ammo, 10) << c.name;
        EXPECT_EQ(Flying(), 0) << c.name;
        EXPECT_FALSE(Pose()) << c.name;
        EXPECT_EQ(g.EffectPlays("bowShot"), 0) << c.name;
    }
}

// The arrow moves 0.7 a frame and contacts are looked for 50 times a second: wherever a bat
// stands in its way, the arrow meets it rather than passing it between two looks.
TEST_F(Bow, AnArrowKillsABatInItsPathWhereverTheBatStands) {
    auto& spawner = g.Find<game::FlamingArrowSpawner>();
    for (int phase = 0; phase < 7; ++phase) {
        SCOPED_TRACE(phase);
        eng::GameObject& batObject = *spawner.batList[0];
        const eng::Vec3 at = player().gameObject().transform().position();
        batObject.transform().SetPosition(at +
                                          eng::Vec3{3 + 0.1f * static_cast<float>(phase), 0, 0});
        batObject.SetActive(true);
        auto& bat = *batObject.GetComponent<game::BatMovement>();
        player().ThrowArrow();
        g.Frames(10);
        EXPECT_TRUE(bat.isDead);
        batObject.SetActive(false);
        bat.isDead = false;
        player().ammo = 10;
        g.Frames(30);  // the arrow leaves the view
    }
}

}  // namespace
