/*
 * Drives the hook that spins in the player's hand: SetCurrentHook shows or hides it and
 * SetSwingingHook picks which child of the pivot it is. Showing draws a new speed and sets
 * canRotate, and each frame then adds that speed to the pivot's angle until the hook is hidden.
 * When the run ends the pivot eases toward 270 degrees instead and the trails go off. The tests
 * read the angle back from the pivot's transform, so they see it reduced to a single turn.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/TrailRenderer.h"
#include "game/player/PlayerFixture.h"

namespace {

using player_testing::PlayerHarness;

float PivotAngle(PlayerHarness& p) {
    return p.hand().transform().localEulerAngles().z;
}

TEST(SwingingHookController, EveryShowDrawsANewSpeedInItsRange) {
    struct Case {
        bool hookMaster;
        float lo, hi;
    };
    // The range is chosen when the hook is shown, so isHookMaster has to be set before the first
    // SetCurrentHook(true).
    for (const Case& c : {Case{false, 24, 28}, Case{true, 500, 600}}) {
        PlayerHarness p;
        p.player().isHookMaster = c.hookMaster;
        std::set<float> seen;
        for (int i = 0; i < 50; ++i) {
            p.hand().SetCurrentHook(true);
            EXPECT_GE(p.hand().speed, c.lo);
            EXPECT_LE(p.hand().speed, c.hi);
            seen.insert(p.hand().speed);
        }
        // Fifty random draws may contain a few equal values, so more than 40 distinct ones are
        // enough.
        EXPECT_GT(seen.size(), 40u) << "drawn anew each time";
        const float speed = p.hand().speed;
        p.hand().SetCurrentHook(false);
        EXPECT_EQ(p.hand().speed, speed) << "hiding keeps the last speed";
        EXPECT_FALSE(p.hand().canRotate);
    }
}

TEST(SwingingHookController, SpinsBySpeedEveryFrameWhateverTheFrameTime) {
    PlayerHarness p;
    p.hand().SetCurrentHook(true);
    const float speed = p.hand().speed;
    float expected = PivotAngle(p);
    for (float dt : {0.02f, 0.005f, 0.1f, 0.033f}) {
        p.h().engine().Frame(dt);
        // The speed is in degrees per frame and is not scaled by dt: 0.005 s turns the hook as far
        // as 0.1 s does. The sum wraps at a full turn, so 350 + 26 would read as 16.
        expected = std::fmod(expected + speed, 360.0f);
        EXPECT_NEAR(PivotAngle(p), expected, 1e-3f) << dt;
    }
    p.hand().SetCurrentHook(false);
    const float stopped = PivotAngle(p);
    p.Step(3);
    EXPECT_EQ(PivotAngle(p), stopped);
}

TEST(SwingingHookController, AtTheRunsEndTheHookSettlesTowardTwoSeventyAndItsSlashesGoOff) {
    PlayerHarness p;
    p.hand().SetCurrentHook(true);
    // A known starting angle is what makes the settling values below predictable.
    p.hand().transform().SetLocalEulerAngles({0, 0, 0});
    for (const auto& slash : p.hand().selectedHookSlash)
        ASSERT_TRUE(slash->enabled());
    p.player().GameOver();
    // Each frame covers a tenth of the gap left to 270: 0 + 27 = 27, then 27 + 24.3 = 51.3, then
    // 51.3 + 21.87 = 73.17, then 73.17 + 19.683 = 92.853.
    for (float expected : {27.0f, 51.3f, 73.17f, 92.853f}) {
        p.Step();
        EXPECT_NEAR(PivotAngle(p), expected, 1e-3f);
    }
    for (const auto& slash : p.hand().selectedHookSlash)
        EXPECT_FALSE(slash->enabled());
    // A continue ends the settling; the streaks stay off for the rest of the scene.
    p.player().SetIsOverSecondChance();
    p.hand().SetCurrentHook(true);
    p.Step(2);
    for (const auto& slash : p.hand().selectedHookSlash)
        EXPECT_FALSE(slash->enabled());
}

TEST(SwingingHookController, AngleBeyondAFullTurnSettlesFromItsReportedValue) {
    PlayerHarness p;
    p.hand().transform().SetLocalEulerAngles({0, 0, 370});
    p.player().GameOver();
    p.Step();
    // 370 is read back as 10, so the first step goes up by 26 to 36. Easing from 370 itself would
    // have gone down by 10, to 360.
    EXPECT_NEAR(PivotAngle(p), 10 + (270 - 10) * 0.1f, 1e-3f);
}

TEST(SwingingHookController, SelectingCountsTheTrailsBeforeTheLastChild) {
    PlayerHarness p;
    eng::GameObject& pivot = p.hand().gameObject();
    eng::GameObject& bare = p.scene().CreateObject("Bare", &pivot);
    p.scene().CreateObject("Hook", &bare);
    // A new child is added at the end, so the last index is the bare hook's.
    const int bareIndex = pivot.childCount() - 1;

    p.hand().SetSwingingHook(bareIndex);
    // The last child is not counted as a trail, and the bare hook has just that one, which leaves
    // a length of 0 and an empty list.
    EXPECT_EQ(p.hand().len, 0);
    EXPECT_TRUE(p.hand().selectedHookSlash.empty());
    EXPECT_EQ(p.hand().selectedHook.get(), &bare);

    p.hand().SetSwingingHook(2);
    eng::GameObject& sword = *pivot.GetChild(2);
    ASSERT_EQ(p.hand().len, sword.childCount() - 1);
    for (int i = 0; i < p.hand().len; ++i)
        EXPECT_EQ(p.hand().selectedHookSlash[static_cast<size_t>(i)].get(),
                  sword.GetChild(i)->GetComponent<eng::TrailRenderer>());
}

TEST(SwingingHookController, SelectingAnotherHandHookSwapsWhatIsShownAndKeepsTheSpin) {
    PlayerHarness p;
    eng::GameObject& bow = *p.hand().selectedHook;
    p.hand().SetSwingingHook(2);
    EXPECT_FALSE(p.hand().selectedHook->activeSelf()) << "nothing shows while none is spinning";
    p.hand().SetSwingingHook(0);
    p.hand().SetCurrentHook(true);
    const float speed = p.hand().speed;
    // Selecting during a spin moves the display to the new hook without drawing a speed, unlike
    // SetCurrentHook(true).
    p.hand().SetSwingingHook(3);
    eng::GameObject& sword = *p.hand().selectedHook;
    EXPECT_TRUE(p.hand().canRotate);
    EXPECT_EQ(p.hand().speed, speed);
    EXPECT_FALSE(bow.activeSelf()) << "the previous weapon's hand hook is not left showing";
    EXPECT_TRUE(sword.activeSelf()) << "the new one takes its place";
    p.hand().SetCurrentHook(false);
    EXPECT_FALSE(sword.activeSelf());
    EXPECT_FALSE(bow.activeSelf());
}

}  // namespace
