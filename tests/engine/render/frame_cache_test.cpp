/*
 * Draws the same recorded frames twice, once by replaying every call and once through a
 * FrameCache, and demands identical pixels. A small scene records its calls into a DrawList; the
 * list then goes to whichever render target is selected, so a target must be selected before
 * either way of drawing. The cache's reused() count tells how many leading calls it took from its
 * kept picture, which shows that work was saved as well as that the result is right.
 */
#include <gtest/gtest.h>

#include <SDL.h>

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

TEST(FrameCache, FramesDrawnThroughItMatchFramesDrawnInFullPixelForPixel) {
    PixelCanvas canvas(kW, kH);
    Painter& painter = canvas.painter();
    SDL_Renderer* renderer = painter.renderer();
    Target direct(renderer), cached(renderer);
    FrameCache cache;
    const Scene scene;

    struct Step {
        const char* name;
        Scene::Frame frame;
        size_t reused;  // calls taken from the kept picture
    };
    const Color dim{0.6f, 0.6f, 0.6f, 1};
    // Reuse ends at the first call that differs. The mover is the fifth call, so moving it keeps
    // four; the caption is the eighth, so changing it keeps seven. A new backdrop tint leaves just
    // the clear in common, and the expected count is then 0, not 1.
    const std::vector<Step> steps = {
        {"the first frame draws in full", {60, Color::White()}, 0},
        {"the mover moves: what came before it is kept", {64, Color::White()}, 4},
        {"it moves on, past the clip", {130, Color::White()}, 4},
        {"the backdrop changes: only the clear is shared", {131, dim}, 0},
        {"a frame like the last: all of it is kept", {131, dim}, 8},
        {"the caption changes: the rest stays", {131, dim, "13m"}, 7},
        {"the mover again", {20, dim, "13m"}, 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const DrawList calls = scene.Record(painter, step.frame);
        // Stops the test here, since the counts below mean nothing for a list of another length.
        ASSERT_EQ(calls.calls.size(), 8u);
        direct.Select();
        Replay(painter, calls, 0, calls.calls.size());
        cached.Select();
        cache.Draw(painter, calls, kW, kH);
        EXPECT_EQ(cache.reused(), step.reused);
        EXPECT_TRUE(direct.Pixels() == cached.Pixels());
    }
}

TEST(FrameCache, ANewSizeOrAListThatDoesNotStartClearedDrawsInFull) {
    PixelCanvas canvas(kW, kH);
    Painter& painter = canvas.painter();
    Target cached(painter.renderer());
    FrameCache cache;
    const Scene scene;
    cached.Select();
    // Repeats one frame so that by the third the whole list is reused, giving the size change
    // below something to lose.
    for (int i = 0; i < 3; ++i)
        cache.Draw(painter, scene.Record(painter, {}), kW, kH);
    EXPECT_EQ(cache.reused(), 8u);
    cache.Draw(painter, scene.Record(painter, {}), kW, kH - 1);
    EXPECT_EQ(cache.reused(), 0u) << "another size";
    DrawList uncleared = scene.Record(painter, {});
    // Removes the clear. Repeating the remaining seven calls must still reuse none of them.
    uncleared.calls.erase(uncleared.calls.begin());
    for (int i = 0; i < 3; ++i)
        cache.Draw(painter, uncleared, kW, kH);
    EXPECT_EQ(cache.reused(), 0u) << "what it draws depends on what the target held";
}

}  // namespace
}  // namespace eng
