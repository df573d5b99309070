/*
 * Drives the gem effect through a real game scene, frame by frame. PlayGemVfx shows the element at
 * its default place and starts a routine that lowers it every frame, fades it once it is below -30
 * and at last disables its animator. The first step runs inside the call, so the frame counts here
 * include it. Each test runs one frame before it reads the controller, to let the scene start.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GemVfxController.h"
#include "game/scenes/GameHarness.h"

namespace {

using game_testing::GameHarness;

game::GemVfxController& Vfx(GameHarness& g) {
    return g.Find<game::GemVfxController>();
}
float LocalY(GameHarness& g) {
    return Vfx(g).rectTransform->pivotPosition().y;
}

TEST(GemVfx, DropsAPixelAFrameAndFadesOnceBelowMinusThirty) {
    // The drop is in world space, screen pixels: on a half-size screen a pixel is two canvas
    // units, so the element reaches -30 in half the frames.
    struct Case {
        std::pair<int, int> screen;
        float unitsPerFrame;
    };
    for (const Case& c : {Case{{1920, 1080}, 1}, Case{{960, 540}, 2}}) {
        GameHarness g(game_testing::Setup().Screen(c.screen.first, c.screen.second));
        g.Frames(1);
        game::GemVfxController& vfx = Vfx(g);
        const float start = vfx.vfxDefaultPos.y;
        EXPECT_EQ(vfx.gemVfxCanvas->alpha(), 0);

        vfx.PlayGemVfx();  // the first step runs at once
        EXPECT_EQ(vfx.gemVfxCanvas->alpha(), 1);
        EXPECT_TRUE(vfx.animator->enabled());
        EXPECT_EQ(vfx.animator->stateName(), game::GemVfxController::kSpendState);
        EXPECT_NEAR(LocalY(g), start - c.unitsPerFrame, 1e-3f);

        // Counting starts at 1 for the step taken inside PlayGemVfx. The limit of 400 keeps a fade
        // that never finishes from hanging the test.
        int frames = 1, fadeStart = 0;
        while (vfx.gemVfxCanvas->alpha() > 0 && frames < 400) {
            g.Frames(1);
            ++frames;
            if (!fadeStart && vfx.gemVfxCanvas->alpha() < 1) {
                fadeStart = frames;
                EXPECT_LT(LocalY(g), -30);
                // The fade starts within one step of crossing the limit: from -31 up to -30 at
                // full size, from -32 at half size.
                EXPECT_GE(LocalY(g), -30 - c.unitsPerFrame);
            }
        }
        // About one second of fading, by the frame's duration.
        EXPECT_NEAR(frames - fadeStart + 1, 60, 1) << c.unitsPerFrame;
        // Alpha reaches 0 one frame before the routine ends, so the animator is still on here.
        EXPECT_TRUE(vfx.animator->enabled());
        g.Frames(1);
        EXPECT_FALSE(vfx.animator->enabled()) << "the routine's last step";
        const float end = LocalY(g);
        g.Frames(5);
        EXPECT_EQ(LocalY(g), end) << "it stays down, hidden, until the next payment";
    }
}

TEST(GemVfx, APaymentWhileItShowsDoesNotRestartItAndOneAfterwardsDoes) {
    GameHarness g;
    g.Frames(1);
    game::GemVfxController& vfx = Vfx(g);
    vfx.PlayGemVfx();
    g.Frames(20);
    const float y = LocalY(g);
    const float stateTime = vfx.animator->stateTime();
    vfx.PlayGemVfx();
    EXPECT_EQ(LocalY(g), y);
    EXPECT_EQ(vfx.animator->stateTime(), stateTime);
    g.Frames(1);
    EXPECT_NEAR(LocalY(g), y - 1, 1e-3f) << "one drop a frame, not two";

    while (vfx.gemVfxCanvas->alpha() > 0)
        g.Frames(1);
    // The routine has one step left after alpha reaches 0. The disabled animator confirms that it
    // has ended before the next payment.
    g.Frames(1);
    ASSERT_FALSE(vfx.animator->enabled());
    vfx.PlayGemVfx();
    // The new showing goes back to the default position and takes its first step at once, hence
    // one unit below it.
    EXPECT_NEAR(LocalY(g), vfx.vfxDefaultPos.y - 1, 1e-3f) << "back beside the counter";
    EXPECT_EQ(vfx.gemVfxCanvas->alpha(), 1);
    EXPECT_EQ(vfx.animator->stateTime(), 0);
}

}  // namespace
