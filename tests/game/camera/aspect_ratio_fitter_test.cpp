#include <gtest/gtest.h>

#include "game/camera/AspectRatioFitter.h"
#include "game/world/WorldFixture.h"

namespace {

struct AspectCase {
    float width, height;
    float m, n;  // n is also the number of steps the loop takes
};

TEST(AspectRatioFitter, ReducesTheSafeAreaToTheSmallestFraction) {
    const AspectCase cases[] = {
        {1920, 1080, 16, 9},    {2340, 1080, 13, 6}, {2220, 1080, 37, 18}, {2160, 1080, 2, 1},
        {2436, 1125, 275, 127}, {1000, 1000, 1, 1},  {1280, 720, 16, 9},   {1081, 1000, 40, 37},
    };
    for (const AspectCase& c : cases) {
        const eng::Vec2 ratio = game::AspectRatioFitter::GetAspectRatio(c.width, c.height);
        EXPECT_EQ(ratio.x, c.m) << c.width << " x " << c.height;
        EXPECT_EQ(ratio.y, c.n) << c.width << " x " << c.height;
    }
}

TEST(AspectRatioFitter, FitsTheCameraToTheSafeAreaOnItsFirstFrame) {
    // A screen wider than its safe area: the view starts with the screen's proportions and
    // takes the safe area's on the first frame.
    world_testing::WorldHarness w(
        game_testing::Setup().Screen(2600, 1125).SafeArea(eng::Rect{82, 0, 2436, 1125}));
    EXPECT_FLOAT_EQ(w.camera().aspect(), 2600.0f / 1125.0f);
    w.Frames(1);
    EXPECT_EQ(w.camera().aspect(), 275.0f / 127.0f);
}

}  // namespace
