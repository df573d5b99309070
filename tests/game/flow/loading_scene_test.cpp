/*
 * Boots into the loading scene and checks that a timer alone hands over to the game scene, and
 * that the picture moves by a sine meanwhile.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Scene.h"
#include "game/scenes/GameHarness.h"

namespace {
struct LoadingFixture : ::testing::Test {
    // g has to stay declared before h: members are initialised in declaration order, and h refers
    // to the harness inside g.
    game_testing::GameHarness g{{}, game_testing::Boot::Loading};
    eng::Harness& h = g.h();
};
}  // namespace

TEST_F(LoadingFixture, GameSceneReplacesTheLoadingSceneThreeSecondsAfterItsFirstFrame) {
    EXPECT_EQ(h.scene().buildIndex(), game::kLoadingSceneIndex);
    // The first frame starts the wait; 3 s at 60 frames per second is 180 more frames.
    h.Frames(180);
    EXPECT_EQ(h.scene().buildIndex(), game::kLoadingSceneIndex);
    h.Frames(1);
    EXPECT_EQ(h.scene().buildIndex(), game::kGameSceneIndex);
    EXPECT_EQ(h.scene().Find("LoadingPicture"), nullptr);
}

TEST_F(LoadingFixture, InputDoesNotHurryTheHandOver) {
    for (int i = 0; i < 20; ++i)
        h.Run("tap 640 360");
    h.Run("key Space");
    EXPECT_EQ(h.scene().buildIndex(), game::kLoadingSceneIndex);
    // Three more seconds are enough however much time the taps and the key took.
    h.Run("seconds 3");
    EXPECT_EQ(h.scene().buildIndex(), game::kGameSceneIndex);
}

TEST_F(LoadingFixture, ThePictureStepsBySineOfSceneTimeEveryFrame) {
    auto picture = [&] { return h.Inspect("LoadingScreenAnimController")[0]; };
    const float radius = picture()["fields"]["radius"];
    const float freq = picture()["fields"]["freq"];
    float y = picture()["position"][1];
    for (int frame = 1; frame <= 30; ++frame) {
        h.Frames(1);
        const float t = frame / 60.0f;
        // The offset is added to the last position rather than to a fixed start, so the expected y
        // is summed the same way. At frame 30, t is 0.5.
        y += std::sin(t * freq) * radius;
        ASSERT_NEAR(picture()["position"][1].get<float>(), y, 1e-4) << "frame " << frame;
    }
}
