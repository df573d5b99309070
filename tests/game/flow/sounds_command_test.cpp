// The automation's `sounds`: what started since it was last asked, with the frame of each.
#include <gtest/gtest.h>

#include "engine/app/Inspection.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::Boot;
using game_testing::GameHarness;

eng::Json Sounds(GameHarness& g) {
    g.h().TakeOutput();
    g.h().Run("sounds");
    return eng::Json::parse(g.h().TakeOutput());
}

TEST(SoundsCommand, ListsThePlaysSinceItWasLastAskedWithTheirFrame) {
    GameHarness g({}, Boot::Run);
    Sounds(g);
    g.h().Run("key Space");
    const long long frame = g.services().time.frameCount;
    const eng::Json jump = Sounds(g);
    ASSERT_EQ(jump.size(), 1u) << jump;
    EXPECT_EQ(jump[0]["clip"], "jump");
    EXPECT_EQ(jump[0]["channel"], "effect");
    EXPECT_EQ(jump[0]["volume"], 0.8);
    EXPECT_EQ(jump[0]["frame"], frame);
    EXPECT_EQ(Sounds(g), eng::Json::array()) << "nothing new since";

    g.h().Run("invoke GameManager.PlayClickSfx");
    g.ClearPlays();
    g.h().Run("invoke GameManager.PlayClickSfx");
    const eng::Json afterClear = Sounds(g);
    ASSERT_EQ(afterClear.size(), 1u)
        << "a cleared record keeps what was not yet listed only if kept" << afterClear;
    EXPECT_EQ(afterClear[0]["clip"], "click");
}

}  // namespace
