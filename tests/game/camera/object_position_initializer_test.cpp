#include <gtest/gtest.h>

#include "game/world/WorldFixture.h"

namespace {

using world_testing::WorldHarness;

struct LayoutCase {
    int width, height;
    std::optional<eng::Rect> safeArea;
    float expectedPlayerX;  // the start follows the view's left edge at creation
};

TEST(ObjectPositionInitializer, PlacesTheStartLayoutRelativeToTheViewAtCreation) {
    const float halfWide = 5.0f * 2340.0f / 1080.0f;
    const float halfNormal = 5.0f * 16.0f / 9.0f;
    const LayoutCase cases[] = {
        {1920, 1080, {}, -5},
        // A wider screen moves the start left by as much as it moves the view's left edge.
        {2340, 1080, {}, -5 - (halfWide - halfNormal)},
        // Created before the safe area is fitted: the whole screen's proportions count.
        {2340, 1080, eng::Rect{60, 0, 2220, 1080}, -5 - (halfWide - halfNormal)},
    };
    for (const LayoutCase& c : cases) {
        WorldHarness w(game_testing::Setup().Screen(c.width, c.height).SafeArea(c.safeArea));
        const float half = 5.0f * static_cast<float>(c.width) / static_cast<float>(c.height);
        const eng::Vec3 layout = w.scene().Find("StartLayout")->transform().position();
        EXPECT_NEAR(layout.x, -half, 1e-4) << c.width;
        EXPECT_NEAR(layout.y, -5 + 0.12f * 10, 1e-5) << c.width;
        EXPECT_EQ(layout.z, 0) << c.width;

        const eng::Vec3 player = w.playerTransform().position();
        EXPECT_NEAR(player.x, c.expectedPlayerX, 1e-3) << c.width;
        EXPECT_NEAR(player.y, -2, 1e-5) << c.width;
        EXPECT_EQ(player.z, 0) << c.width;
        EXPECT_EQ(player, w.scene().Find("StartLayout/PlayerStart")->transform().position());

        const eng::Vec3 bg = w.scene().Find("ParallaxBackground")->transform().position();
        EXPECT_NEAR(bg.x, -half, 1e-4) << c.width;
        EXPECT_EQ(bg.y, 0);
        EXPECT_EQ(bg.z, 0);

        const eng::Vec3 indicators =
            w.scene().Find("Main Camera/EnemyIndicators")->transform().position();
        EXPECT_NEAR(indicators.x, half, 1e-4) << c.width;
        EXPECT_NEAR(indicators.y, 0, 1e-5) << c.width;
        EXPECT_NEAR(indicators.z, -9.7f, 1e-5) << c.width;
    }
}

}  // namespace
