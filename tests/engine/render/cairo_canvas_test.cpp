#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/CairoCanvas.h"
#include "engine/render/PixelCanvas.h"

namespace eng {
namespace {

using testing_support::Near;
using testing_support::PixelAt;
using testing_support::PixelCanvas;
using testing_support::Rgba;

TEST(CairoCanvas, TexturesCarryStraightAlpha) {
    struct Case {
        Color paint;
        Rgba expected;
    };
    const Case cases[] = {
        {{1, 1, 1, 0.5f}, {255, 255, 255, 128}},  // white, not grey
        {{1, 0, 0, 0.25f}, {255, 0, 0, 64}},
        {{0.2f, 0.4f, 0.6f, 1}, {51, 102, 153, 255}},
        {{1, 1, 1, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        CairoCanvas canvas(4, 4);
        canvas.SetColor(c.paint);
        canvas.Paint();
        auto texture = canvas.ToTexture("swatch");
        EXPECT_TRUE(Near(PixelAt(texture->surface(), 1, 1), c.expected, 2))
            << PixelAt(texture->surface(), 1, 1);
    }
}

TEST(CairoCanvas, HalfTransparentWhiteBlendsToMidGreyOverBlack) {
    CairoCanvas art(8, 8);
    art.SetColor({1, 1, 1, 0.5f});
    art.Paint();
    PixelCanvas screen(16, 16);
    screen.painter().Clear(Color::Black());
    screen.painter().DrawSpriteRect(art.ToSprite("veil"), {0, 0, 16, 16}, Color::White());
    EXPECT_TRUE(Near(screen.At(8, 8), {128, 128, 128, 255}, 3)) << screen.At(8, 8);
}

TEST(CairoCanvas, ShapesLandWhereDrawnWithTopLeftOrigin) {
    CairoCanvas canvas(40, 20);
    canvas.SetColor({0, 0, 1, 1});
    canvas.RoundedRect(0, 0, 20, 10, 3);  // the top-left quarter
    canvas.Fill();
    canvas.SetLinearGradient({20, 0}, {40, 0}, {{0, {1, 0, 0, 1}}, {1, {0, 1, 0, 1}}});
    canvas.Circle({30, 15}, 4);
    canvas.Fill();
    const Sprite s = canvas.ToSprite("art", 10, {0, 0});
    EXPECT_FLOAT_EQ(s.WorldSize().x, 4);
    SDL_Surface* px = s.texture->surface();
    // PixelAt counts rows from the bottom: texture row r is y = 19 - r.
    EXPECT_TRUE(Near(PixelAt(px, 10, 19 - 5), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(px, 10, 19 - 15), {0, 0, 0, 0}));
    const Rgba mid = PixelAt(px, 30, 19 - 15);
    EXPECT_NEAR(mid.r, 128, 12);
    EXPECT_NEAR(mid.g, 128, 12);
    EXPECT_EQ(mid.a, 255);
}

TEST(CairoCanvas, TexturesAreDrawnOnFirstUseAndShowThePictureAsHandedOver) {
    std::shared_ptr<Texture> red, blue;
    {
        CairoCanvas canvas(6, 4);
        canvas.SetColor({1, 0, 0, 1});
        canvas.Paint();
        red = canvas.ToTexture("red");
        EXPECT_FALSE(red->drawn());
        EXPECT_EQ(red->width(), 6);
        EXPECT_EQ(red->height(), 4);
        // Drawing on after the hand-over leaves the first texture as it was.
        canvas.SetColor({0, 0, 1, 1});
        canvas.Circle({3, 2}, 10);
        canvas.Fill();
        blue = canvas.ToTexture("blue");
    }
    // Both outlive their canvas.
    ASSERT_NE(blue->surface(), nullptr);
    EXPECT_TRUE(blue->drawn());
    EXPECT_TRUE(Near(PixelAt(blue->surface(), 1, 1), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(red->surface(), 1, 1), {255, 0, 0, 255}));
    EXPECT_EQ(red->surface()->w, 6);
    // A renderer's copy lets the pixels go and they come back as they were; the texture whose
    // canvas drew on after it keeps its own for good.
    blue->ReleasePixels();
    red->ReleasePixels();
    EXPECT_FALSE(blue->drawn());
    EXPECT_TRUE(red->drawn());
    EXPECT_TRUE(blue->opaque());
    EXPECT_FALSE(blue->drawn()) << "known without drawing again";
    EXPECT_TRUE(Near(PixelAt(blue->surface(), 1, 1), {0, 0, 255, 255}, 0));
    EXPECT_TRUE(Near(PixelAt(red->surface(), 1, 1), {255, 0, 0, 255}, 0));
}

}  // namespace
}  // namespace eng
