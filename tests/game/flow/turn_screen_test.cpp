// An upright screen: the turn-the-screen picture covers the paused game, which goes on where it
// stood once the screen is wide again.
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/ui/TurnScreenHint.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::Boot;
using game_testing::GameHarness;

// The run is started and left moving for 20 frames first, so that standing still afterwards is the
// upright screen's doing.
TEST(TurnScreen, AnUprightScreenHoldsTheRunUntilItIsTurnedBack) {
    GameHarness g({}, Boot::Run);
    g.h().Run("key Space");
    g.Frames(20);
    const eng::TurnScreenHint& hint = g.engine().turnScreenHint();
    ASSERT_FALSE(hint.showing());

    g.services().screen.Resize(720, 1280);
    g.Frames(1);
    ASSERT_TRUE(hint.showing());
    // Taken only once the hint is showing, so movement before the hold took effect doesn't count.
    const eng::Vec3 stood = g.player().transform().position();
    const double time = g.services().time.time;
    g.Frames(60);
    EXPECT_EQ(g.player().transform().position(), stood) << "nothing of the run moves";
    // The clock must stand still along with the player, so whatever is timed by it resumes without
    // a jump.
    EXPECT_EQ(g.services().time.time, time);

    g.services().screen.Resize(1280, 720);
    g.Frames(1);
    EXPECT_FALSE(hint.showing());
    // No key is pressed after the turn, so the movement is the held run continuing.
    g.Frames(10);
    EXPECT_NE(g.player().transform().position(), stood) << "the run goes on by itself";
    EXPECT_GT(g.services().time.time, time);
}

TEST(TurnScreen, AStartOnAnUprightScreenWaitsBehindTheHintAndASquareOneDoesNot) {
    GameHarness upright(game_testing::Setup{}.Screen(390, 844));
    upright.Frames(300);
    // The hint shows although no game frame has run: the engine draws it without the scene.
    EXPECT_TRUE(upright.engine().turnScreenHint().showing());
    EXPECT_EQ(upright.services().time.frameCount, 0) << "not even the loading scene ran";

    // Equal sides are the limit case: only a screen taller than it is wide is held.
    GameHarness square(game_testing::Setup{}.Screen(800, 800));
    square.Frames(1);
    EXPECT_FALSE(square.engine().turnScreenHint().showing());
}

}  // namespace
