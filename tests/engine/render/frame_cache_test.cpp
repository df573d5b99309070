#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FrameCache.h"
#include "engine/render/PixelCanvas.h"

namespace eng {
namespace {

using testing_support::PixelCanvas;
using testing_support::SpriteOf;
using testing_support::Stripes;

constexpr int kW = 200, kH = 120;

// What one frame of a small scene draws: a backdrop larger than the frame, a turned tile and a
// sprite that moves, both inside a clip the mover reaches past, a plate and a caption on top.
struct Scene {
    // Several of these colours are see-through, so a call drawn twice, or left out, would change
    // the blended pixels.
    Sprite backdrop = SpriteOf(Stripes({0x80ff0000, 0xff00ff00, 0x400000ff}, 7, 9));
    Sprite tile = SpriteOf(Stripes({0xffffffff, 0xff000000}, 3, 6));
    Sprite mover = SpriteOf(Stripes({0xffffff00, 0xc000ffff}, 5, 10));
    Sprite plate = SpriteOf(Stripes({0xa0ff00ff}, 4, 4));

    struct Frame {
        float moverX = 60;
        Color backdropTint = Color::White();
        std::string caption = "12m";
    };

    // Produces eight calls in a fixed order: clear, backdrop, clip, tile, mover, unclip, plate,
    // caption. The expected reuse counts are positions in this order, so adding or moving a call
    // means changing them too. The painter holds a pointer to the local list, which is why
    // recording is ended before the return.
    DrawList Record(Painter& p, const Frame& f) const {
        DrawList list;
        p.Record(&list);
        p.Clear(Color{0.1f, 0.2f, 0.3f, 1});
        p.DrawSprite(backdrop, {100, 60}, {233, 131}, 0, f.backdropTint);
        // The clip spans x from 20 to 140. A 40 wide mover at 130 reaches 150 and one at 20 starts
        // at 0, so both are cut by an edge.
        p.ClipTo({20, 20, 120, 80});
        p.DrawSprite(tile, {60, 60}, {50, 50}, 30, Color::White());
        p.DrawSprite(mover, {f.moverX, 60}, {40, 40}, 0, Color{1, 1, 1, 0.8f});
        p.Unclip();
        p.DrawSprite(plate, {150, 30}, {61, 29}, 0, Color::White());
        TextStyle style;
        style.size = 20;
        p.DrawText(f.caption, {140, 80, 60, 30}, style);
        p.Record(nullptr);
        return list;
    }
};

// Owns its texture but not the renderer, which must still exist when this is destroyed; the tests
// ensure that by declaring the canvas first. Copying is off because two owners would destroy one
// texture twice.
class Target {
  public:
    explicit Target(SDL_Renderer* renderer)
        : renderer_(renderer),
          texture_(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     kW, kH)) {}
    ~Target() { SDL_DestroyTexture(texture_); }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    void Select() { SDL_SetRenderTarget(renderer_, texture_); }
    // Reading takes the pixels of the selected target, so this selects its own and leaves it
    // selected. The row pitch is four bytes per pixel.
    std::vector<Uint32> Pixels() {
        Select();
        std::vector<Uint32> out(static_cast<size_t>(kW * kH));
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kW * 4);
        return out;
    }

  private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
};

// Draws each frame both ways, in full on one target and through the cache on another, and
// compares them.
struct TwoWays {
    PixelCanvas canvas{kW, kH};
    Painter& painter = canvas.painter();
    Target direct{painter.renderer()}, cached{painter.renderer()};
    FrameCache cache;

    // True when the cached frame matches the frame drawn in full pixel for pixel.
    bool Draw(const DrawList& calls) {
        direct.Select();
        painter.Unclip();
        Replay(painter, calls, 0, calls.calls.size());
        cached.Select();
        cache.Draw(painter, calls, kW, kH);
        return direct.Pixels() == cached.Pixels();
    }
};

TEST(FrameCache, FramesDrawnThroughItMatchFramesDrawnInFullPixelForPixel) {
    TwoWays two;
    const Scene scene;
    struct Step {
        const char* name;
        Scene::Frame frame;
        size_t kept;     // drawing calls (of 6) left as the target held them
        double redrawn;  // at most this share of the frame drawn anew
    };
    const Color dim{0.6f, 0.6f, 0.6f, 1};
    const std::vector<Step> steps = {
        {"the first frame draws in full", {60, Color::White()}, 0, 1},
        {"the mover moves: the plate and the caption, away from it, stay",
         {64, Color::White()},
         2,
         0.1},
        {"it moves on, past its clip, beside the plate and the caption",
         {130, Color::White()},
         0,
         0.2},
        {"the backdrop changes, under everything", {131, dim}, 0, 1},
        {"a frame like the last: all of it stays", {131, dim}, 6, 0},
        {"the caption changes, beside the mover", {131, dim, "13m"}, 2, 0.15},
        {"the mover again", {20, dim, "13m"}, 0, 0.2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const DrawList calls = scene.Record(two.painter, step.frame);
        ASSERT_EQ(calls.calls.size(), 8u);
        EXPECT_TRUE(two.Draw(calls));
        EXPECT_EQ(two.cache.kept(), step.kept);
        EXPECT_LE(two.cache.redrawn(), step.redrawn);
    }
}

TEST(FrameCache, StillLayersAboveASpriteThatChangesSizeAreKept) {
    // A figure that grows and shrinks, as an animation's frames do, under a veil over the whole
    // frame and a plate, with a second figure that comes and goes beside it.
    const Sprite backdrop = SpriteOf(Stripes({0xff203040, 0xff405060, 0xff102030}, 5, 7));
    const Sprite figure = SpriteOf(Stripes({0xffc08040, 0x80ffffff}, 4, 9));
    const Sprite veil = SpriteOf(Stripes({0x30000000, 0x60101010, 0x20ffffff}, 6, 4));
    const Sprite plate = SpriteOf(Stripes({0xe0ff00ff}, 4, 4));
    auto record = [&](Painter& p, float grow, bool visitor) {
        DrawList list;
        p.Record(&list);
        p.Clear(Color::Black());
        p.DrawSprite(backdrop, {100, 60}, {231, 127}, 0, Color::White());
        p.DrawSprite(figure, {50, 40}, {20 + grow, 31 + grow * 1.3f}, 0, Color::White());
        if (visitor)
            p.DrawSprite(figure, {80, 40}, {13, 17}, 0, Color::White(), true);
        p.DrawSprite(veil, {100, 60}, {200, 120}, 0, {1, 1, 1, 0.9f});
        p.DrawSprite(plate, {160, 95}, {61, 29}, 0, Color::White());
        p.Record(nullptr);
        return list;
    };
    TwoWays two;
    ASSERT_TRUE(two.Draw(record(two.painter, 0, false)));
    const std::vector<std::pair<float, bool>> frames = {{0.5f, false}, {3.7f, false}, {2, true},
                                                        {6.2f, true},  {0, false},    {0, false}};
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(two.Draw(record(two.painter, frames[i].first, frames[i].second)));
        // Only around the figures is the frame drawn again: the veil and the plate are kept
        // everywhere else, and the plate, away from the figures, is not drawn at all.
        EXPECT_LT(two.cache.redrawn(), 0.12) << "share drawn anew";
        EXPECT_GE(two.cache.kept(), 1u);
    }
    EXPECT_EQ(two.cache.redrawn(), 0) << "a frame like the last draws nothing";
}

TEST(FrameCache, ANewSizeAnotherTargetOrAListThatDoesNotStartClearedDrawsInFull) {
    PixelCanvas canvas(kW, kH);
    Painter& painter = canvas.painter();
    Target cached(painter.renderer()), other(painter.renderer());
    FrameCache cache;
    const Scene scene;
    cached.Select();
    for (int i = 0; i < 3; ++i)
        cache.Draw(painter, scene.Record(painter, {}), kW, kH);
    EXPECT_EQ(cache.kept(), 6u);
    EXPECT_EQ(cache.redrawn(), 0);
    cache.Draw(painter, scene.Record(painter, {}), kW, kH - 1);
    EXPECT_EQ(cache.redrawn(), 1) << "another size";
    other.Select();
    cache.Draw(painter, scene.Record(painter, {}), kW, kH);
    EXPECT_EQ(cache.redrawn(), 1) << "another target";
    DrawList uncleared = scene.Record(painter, {});
    uncleared.calls.erase(uncleared.calls.begin());
    for (int i = 0; i < 3; ++i)
        cache.Draw(painter, uncleared, kW, kH);
    EXPECT_EQ(cache.redrawn(), 1) << "what it draws depends on what the target held";
}

TEST(FrameCache, AFrameThatChangesAllOverDrawsInFull) {
    TwoWays two;
    const Scene scene;
    ASSERT_TRUE(two.Draw(scene.Record(two.painter, {})));
    Scene::Frame moved;
    moved.backdropTint = Color{0.5f, 0.7f, 0.9f, 1};
    EXPECT_TRUE(two.Draw(scene.Record(two.painter, moved)));
    EXPECT_EQ(two.cache.redrawn(), 1);
    EXPECT_EQ(two.cache.kept(), 0u);
}

}  // namespace
}  // namespace eng
