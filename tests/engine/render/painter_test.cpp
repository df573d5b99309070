/*
 * Draws sprites, bands, strips, text and fills into a small offscreen target and checks the
 * resulting pixels, along with the life of the textures behind them. A typical test clears the
 * canvas to a known colour, draws, and reads a few points well inside and just outside the shape;
 * the canvas flushes queued drawing before it reads. Coordinates have y growing upwards from the
 * bottom row. Later tests compare whole images with and without a clip, and count how often a
 * picture is drawn as painters come and go.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/AssetError.h"
#include "engine/render/PixelCanvas.h"

namespace eng {
namespace {

using testing_support::Near;
using testing_support::PixelCanvas;
using testing_support::Rgba;
using testing_support::SpriteOf;
using testing_support::Stripes;

// Packed as alpha, red, green, blue from the high byte down, the format of the test surfaces; the
// constants below give the same colours as the pixel reader returns them.
constexpr Uint32 kRed = 0xffff0000, kBlue = 0xff0000ff, kWhite = 0xffffffff;
constexpr Rgba kRedPx{255, 0, 0, 255}, kBluePx{0, 0, 255, 255}, kBlackPx{0, 0, 0, 255};

// Centred at (50,40) and 20 by 10 in size, the sprite covers x 40 to 60 and y 35 to 45. The two
// red points lie 2 pixels inside opposite corners, the black ones 3 beyond an edge.
TEST(Painter, SpriteFillsItsRectAndNothingElse) {
    PixelCanvas canvas(100, 100);
    canvas.painter().Clear(Color::Black());
    canvas.painter().DrawSprite(SpriteOf(Stripes({kRed}, 4, 4)), {50, 40}, {20, 10}, 0,
                                Color::White());
    EXPECT_TRUE(Near(canvas.At(42, 37), kRedPx)) << canvas.At(42, 37);
    EXPECT_TRUE(Near(canvas.At(58, 43), kRedPx));
    EXPECT_TRUE(Near(canvas.At(50, 48), kBlackPx)) << "above: y grows upwards";
    EXPECT_TRUE(Near(canvas.At(50, 32), kBlackPx));
    EXPECT_TRUE(Near(canvas.At(63, 40), kBlackPx));
}

// The 40 by 40 sprite is centred on (50,50), so points 10 from the centre fall in the middle of a
// half. A counter-clockwise quarter turn takes the left point (-10,0) to (0,-10), below the
// centre.
TEST(Painter, RotationIsCounterClockwiseAndFlipsMirror) {
    // Left half red, right half blue.
    const Sprite halves = SpriteOf(Stripes({kRed, kBlue}, 8, 8));
    struct Case {
        const char* name;
        float degrees;
        bool flipX, flipY;
        Vec2 redAt, blueAt;
    };
    // Flipping in y cannot change vertical stripes, so that case catches a y flip that also swaps
    // left and right.
    const Case cases[] = {
        {"upright", 0, false, false, {40, 50}, {60, 50}},
        {"flipped in x", 0, true, false, {60, 50}, {40, 50}},
        {"flipped in y only", 0, false, true, {40, 50}, {60, 50}},
        {"quarter turn: the left edge goes down", 90, false, false, {50, 40}, {50, 60}},
        {"half turn", 180, false, false, {60, 50}, {40, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelCanvas canvas(100, 100);
        canvas.painter().Clear(Color::Black());
        canvas.painter().DrawSprite(halves, {50, 50}, {40, 40}, c.degrees, Color::White(), c.flipX,
                                    c.flipY);
        EXPECT_TRUE(Near(canvas.At(c.redAt.x, c.redAt.y), kRedPx))
            << canvas.At(c.redAt.x, c.redAt.y);
        EXPECT_TRUE(Near(canvas.At(c.blueAt.x, c.blueAt.y), kBluePx));
    }
}

// The half turn swaps the halves: blue, on the right of the art, must appear on the left of the
// screen.
TEST(Painter, LargeTurnedSpriteSamplesItsWholeTexture) {
    // Big enough that one triangle pair would overflow SDL's software rasteriser.
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    const SDL_Rect left{0, 0, 960, 1080}, right{960, 0, 960, 1080};
    SDL_FillRect(art, &left, kRed);
    SDL_FillRect(art, &right, kBlue);
    const Sprite big = SpriteOf(std::make_shared<Texture>(art, "big"));
    PixelCanvas canvas(1280, 720);
    canvas.painter().Clear(Color::Black());
    // Covers x 40 to 1240 and y 10 to 710, so the points read below lie 60 pixels inside the
    // sides.
    canvas.painter().DrawSprite(big, {640, 360}, {1200, 700}, 180, Color::White());
    // Three heights, near the bottom, in the middle and near the top, so that a piece missing or
    // wrongly sampled at one of them shows.
    for (float y : {30.0f, 360.0f, 690.0f}) {
        EXPECT_TRUE(Near(canvas.At(100, y), kBluePx))
            << "left, y " << y << ": " << canvas.At(100, y);
        EXPECT_TRUE(Near(canvas.At(1180, y), kRedPx)) << "right, y " << y;
    }
}

// White at alpha 0.5 over black gives 0.5 * 255, about 128, in each colour, while the target's
// alpha stays 255. The two sprites span x 5 to 15 and 25 to 35, so neither affects the other's
// reading.
TEST(Painter, TintMultipliesColourAndAlpha) {
    PixelCanvas canvas(40, 40);
    canvas.painter().Clear(Color::Black());
    const Sprite white = SpriteOf(Stripes({kWhite}, 4, 4));
    canvas.painter().DrawSprite(white, {10, 20}, {10, 10}, 0, Color{1, 1, 1, 0.5f});
    canvas.painter().DrawSprite(white, {30, 20}, {10, 10}, 0, Color{0, 1, 0, 1});
    EXPECT_TRUE(Near(canvas.At(10, 20), {128, 128, 128, 255}, 3)) << canvas.At(10, 20);
    EXPECT_TRUE(Near(canvas.At(30, 20), {0, 255, 0, 255}));
}

TEST(Painter, BandRepeatsItsTextureAlongItsLength) {
    const Sprite halves = SpriteOf(Stripes({kRed, kBlue}, 8, 8));  // red, then blue along u
    struct Case {
        const char* name;
        Vec2 from, to;
        float repeat;
        std::vector<std::pair<float, Rgba>> along;  // fraction of the way from `from` -> colour
    };
    // The middles of the four stripes that two repeats make. On a band 96 long each stripe takes
    // 24 pixels, so 0.125 is 12 pixels into the first red one.
    const std::vector<std::pair<float, Rgba>> twice = {
        {0.125f, kRedPx}, {0.375f, kBluePx}, {0.625f, kRedPx}, {0.875f, kBluePx}};
    // With one and a half repeats a stripe is a third of the length, so the middles fall at 1/6,
    // 1/2 and 5/6 and the band ends on red. The reversed, upright and slanted cases show that the
    // texture runs from the first point to the second, whatever the direction.
    const Case cases[] = {
        {"once", {10, 60}, {106, 60}, 1, {{0.2f, kRedPx}, {0.8f, kBluePx}}},
        {"twice", {10, 60}, {106, 60}, 2, twice},
        {"one and a half",
         {10, 60},
         {106, 60},
         1.5f,
         {{1 / 6.0f, kRedPx}, {0.5f, kBluePx}, {5 / 6.0f, kRedPx}}},
        {"right to left", {106, 60}, {10, 60}, 2, twice},
        {"upwards", {60, 10}, {60, 106}, 2, twice},
        {"slanted", {12, 12}, {100, 100}, 2, twice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelCanvas canvas(120, 120);
        canvas.painter().Clear(Color::Black());
        canvas.painter().DrawBand(halves, c.from, c.to, 12, c.repeat, Color::White());
        for (auto [t, colour] : c.along) {
            const Vec2 p = c.from + (c.to - c.from) * t;
            EXPECT_TRUE(Near(canvas.At(p.x, p.y), colour))
                << "at " << t << ": " << canvas.At(p.x, p.y);
        }
        // Turns the direction by a quarter, (x, y) to (-y, x), and goes 10 pixels out; the band is
        // 12 wide and so reaches 6 to each side.
        const Vec2 side = Vec2{-(c.to - c.from).y, (c.to - c.from).x}.Normalized() * 10;
        const Vec2 mid = (c.from + c.to) * 0.5f + side;
        EXPECT_TRUE(Near(canvas.At(mid.x, mid.y), kBlackPx)) << "beyond half the width";
        // The band stops at its end point: 6 pixels further on the background must show.
        const Vec2 past = c.to + (c.to - c.from).Normalized() * 6;
        EXPECT_TRUE(Near(canvas.At(past.x, past.y), kBlackPx)) << "beyond the end";
    }
}

// The path climbs at 45 degrees to (50,50) and falls again. The point (50,52) lies about 1.4 past
// the end of one segment and as far before the start of the other, so it is covered only if the
// strip joins them at the bend; two separate rectangles would leave a gap there.
TEST(Painter, StripCoversABentPathWithoutGaps) {
    PixelCanvas canvas(100, 100);
    canvas.painter().Clear(Color::Black());
    const Color green{0, 1, 0, 1};
    const StripPoint path[] = {{{10, 10}, 8, green}, {{50, 50}, 8, green}, {{90, 10}, 8, green}};
    // The sprite has no texture, so the green comes from the points' own colours.
    canvas.painter().DrawStrip(Sprite{}, path, 1);
    for (Vec2 p : {Vec2{20, 20}, Vec2{50, 49}, Vec2{50, 52}, Vec2{80, 20}})
        EXPECT_TRUE(Near(canvas.At(p.x, p.y), {0, 255, 0, 255})) << p.x << "," << p.y;
    EXPECT_TRUE(Near(canvas.At(50, 30), kBlackPx)) << "inside the bend";
}

TEST(Painter, TextIsDrawnInsideItsBoxInItsColour) {
    PixelCanvas canvas(300, 100);
    canvas.painter().Clear(Color::Black());
    TextStyle style;
    style.size = 40;
    style.color = Color{1, 1, 0, 1};
    const Rect box{20, 20, 260, 60};
    // The returned size is that of the text and not of the box: its height is checked against the
    // style's 40, while the box is 60 high.
    const Vec2 size = canvas.painter().DrawText("Quillmoor", box, style);
    EXPECT_GT(size.x, 100);
    EXPECT_NEAR(size.y, 40, 8);
    int yellow = 0, outside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x) {
            const Rgba p = canvas.At(static_cast<float>(x), static_cast<float>(y));
            // Faint edge pixels do not count as lit; the threshold of 128 is about half
            // brightness.
            const bool lit = p.r > 128 || p.g > 128;
            if (lit && !box.Contains({static_cast<float>(x), static_cast<float>(y)}))
                ++outside;
            if (Near(p, {255, 255, 0, 255}, 10))
                ++yellow;
        }
    // The first count proves that the text was drawn at all; without it, an empty canvas would
    // pass the check for pixels outside the box.
    EXPECT_GT(yellow, 200);
    EXPECT_EQ(outside, 0);
}

TEST(Painter, MeasuredTextGrowsWithItsWordsAndWrapsAtAWidth) {
    PixelCanvas canvas(64, 64);
    TextStyle style;
    style.size = 32;
    const Vec2 one = canvas.painter().MeasureText("Best", style);
    const Vec2 two = canvas.painter().MeasureText("Best Best", style);
    // Two words and a space are compared with 1.8 times one word, which leaves room for
    // differences in spacing.
    EXPECT_GT(two.x, one.x * 1.8f);
    EXPECT_NEAR(one.y, 32, 5) << "size is the height of a line";
    // A width of one and a half words holds the first word but not both, so the text must break
    // into two lines.
    const Vec2 wrapped = canvas.painter().MeasureText("Best Best", style, one.x * 1.5f);
    EXPECT_NEAR(wrapped.y, 2 * one.y, 0.5f);
    // No width is given here, so the three lines come from the line breaks in the text alone.
    EXPECT_NEAR(canvas.painter().MeasureText("a\nb\nc", style).y, 3 * one.y, 0.5f);
    style.bold = true;
    EXPECT_GT(canvas.painter().MeasureText("Best", style).x, one.x);
}

// Catches the error by hand because the message matters too: it must name the bold file, the one
// path replaced here. If nothing is thrown, FAIL ends the test at once.
TEST(Painter, MissingFontIsAnAssetErrorNamingTheFile) {
    PixelCanvas canvas(32, 32);
    FontFiles fonts;
    fonts.bold = "/no/such/folder/Missing-Bold.ttf";
    try {
        canvas.painter().SetFonts(fonts);
        FAIL() << "no error";
    } catch (const AssetError& e) {
        EXPECT_STREQ(e.what(), "missing font: /no/such/folder/Missing-Bold.ttf");
    }
    // The check finds the missing file on its own, without a painter.
    EXPECT_THROW(fonts.Check(), AssetError);
}

// A texture keeps a pointer to its copy in the renderer, so either side may go first: the texture
// while the renderer lives, or the painter while the texture lives on. In the second case the
// pointers must be cleared, or the texture would carry a dead copy to the next renderer.
TEST(Painter, RendererCopiesOfTexturesGoWithWhicheverEndsFirst) {
    auto kept = Stripes({kRed}, 2, 2);
    auto dropped = Stripes({kBlue}, 2, 2);
    {
        PixelCanvas canvas(16, 16);
        // Drawing is what creates the copy. The temporary sprites release their shares at the end
        // of each statement, so the two local pointers are the test's last hold on the textures.
        canvas.painter().DrawSprite(SpriteOf(kept), {8, 8}, {4, 4}, 0, Color::White());
        canvas.painter().DrawSprite(SpriteOf(dropped), {8, 8}, {4, 4}, 0, Color::White());
        EXPECT_NE(kept->rendererTexture, nullptr);
        dropped.reset();  // frees its copy while the renderer lives
        canvas.DropPainter();
        EXPECT_EQ(kept->rendererTexture, nullptr);
        EXPECT_EQ(kept->rendererOwner, nullptr);
    }
    // A new renderer uploads it again.
    PixelCanvas again(16, 16);
    again.painter().Clear(Color::Black());
    again.painter().DrawSprite(SpriteOf(kept), {8, 8}, {8, 8}, 0, Color::White());
    EXPECT_TRUE(Near(again.At(8, 8), kRedPx));
}

// The window's first frame is drawn by a painter of its own; the renderer after it finds the
// pictures' pixels still there instead of drawing them a second time.
TEST(Painter, APainterThatKeepsPixelsSavesTheNextOneADrawing) {
    // Counts calls of the picture's drawing function, which captures it by reference; it must
    // therefore outlive the picture.
    int drawings = 0;
    auto picture = std::make_shared<Texture>(
        2, 2,
        [&drawings] {
            ++drawings;
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(s, nullptr, kRed);
            return s;
        },
        "picture");
    struct Step {
        Painter::Pixels pixels;
        bool drawnAfter;
    };
    // The order matters. The keeping painter goes first and leaves the pixels for the second,
    // which uses them and then lets them go. The other way round, the second painter would find no
    // pixels and the picture would be drawn twice.
    for (const Step step :
         {Step{Painter::Pixels::Keep, true}, Step{Painter::Pixels::Release, false}}) {
        SDL_Surface* target =
            SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        // Set up by hand, since the canvas helper offers no choice of pixel handling. The inner
        // block ends the painter before its renderer is destroyed, and the renderer goes before
        // the surface it draws on.
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
        {
            Painter painter(renderer, 16, 16, step.pixels);
            painter.DrawSprite(SpriteOf(picture), {8, 8}, {8, 8}, 0, Color::White());
            EXPECT_EQ(picture->drawn(), step.drawnAfter);
        }
        EXPECT_TRUE(Near(testing_support::PixelAt(target, 8, 8), kRedPx));
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    EXPECT_EQ(drawings, 1);
}

// Half transparency must look alike whether it comes from the texture or from the tint: alpha 128
// of 255 over blue leaves 128 red and 127 blue either way.
TEST(Painter, OpaqueAndSeeThroughPicturesComposeAlike) {
    constexpr Uint32 kHalfRed = 0x80ff0000;
    struct Case {
        const char* name;
        Uint32 texel;
        float tintAlpha;
        float degrees;
        Rgba expected;  // over blue
    };
    const Case cases[] = {
        {"opaque at full alpha", kRed, 1, 0, kRedPx},
        {"opaque at half alpha", kRed, 0.5f, 0, {128, 0, 127, 255}},
        {"see-through at full alpha", kHalfRed, 1, 0, {128, 0, 127, 255}},
        {"opaque turned at half alpha", kRed, 0.5f, 180, {128, 0, 127, 255}},
    };
    const Sprite opaque = SpriteOf(Stripes({kRed}, 8, 8));
    const Sprite halfRed = SpriteOf(Stripes({kHalfRed}, 8, 8));
    // The cases rest on one texture counting as opaque and the other not, so that is settled
    // before anything is drawn.
    EXPECT_TRUE(opaque.texture->opaque());
    EXPECT_FALSE(halfRed.texture->opaque());
    // Shared by all cases on purpose: a blend setting left behind by one draw would spoil the
    // next.
    PixelCanvas canvas(100, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.painter().Clear(Color{0, 0, 1, 1});
        // The same texture drawn in turn: none of the draws may change how the next composes.
        const Sprite& s = c.texel == kRed ? opaque : halfRed;
        canvas.painter().DrawSprite(s, {50, 50}, {40, 40}, c.degrees, {1, 1, 1, c.tintAlpha});
        EXPECT_TRUE(Near(canvas.At(50, 50), c.expected, 3)) << canvas.At(50, 50);
        // Tolerance 0: the sprite spans 30 to 70, so this point shows the bare clear colour.
        EXPECT_TRUE(Near(canvas.At(10, 10), kBluePx, 0));
    }
}

// Returns the target as one tightly packed array, top row first, with pixel (x, y) at y * w + x.
// Rows are copied one at a time because the surface's pitch may be larger than its width times 4.
std::vector<Uint32> PixelsOf(PixelCanvas& canvas) {
    canvas.At(0, 0);  // draws what is queued
    SDL_Surface* s = canvas.surface();
    std::vector<Uint32> out(static_cast<size_t>(s->w * s->h));
    for (int y = 0; y < s->h; ++y)
        SDL_memcpy(&out[static_cast<size_t>(y * s->w)],
                   static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                   static_cast<size_t>(s->w) * 4);
    return out;
}

// Draws the same picture twice, once in full and once through a clip, and demands identical pixels
// inside the clip. A painter that fitted the texture to the cut rectangle, or rounded its edges
// differently, would shift the stripes.
TEST(Painter, AClipCutsAScaledPictureToThePixelsItHasWhole) {
    // Columns of several colours and alphas, so that any other stretch shows.
    const Sprite art =
        SpriteOf(Stripes({0xffff0000, 0x8000ff00, 0xff0000ff, 0x40ffffff, 0xffffff00}, 3, 5));
    struct Case {
        const char* name;
        Vec2 center, size;
        bool flip;
        float alpha;
    };
    // Positions and sizes are mostly fractions, so that rounding differences between the two ways
    // of drawing come to light.
    const Case cases[] = {
        {"magnified inside the target", {47.3f, 51.6f}, {71.7f, 43.2f}, false, 1},
        {"magnified past its edge", {12.5f, 40}, {83, 61}, false, 1},
        {"shrunk", {50, 50}, {9.4f, 3.3f}, false, 1},
        {"flipped", {47.3f, 51.6f}, {71.7f, 43.2f}, true, 1},
        {"faded", {47.3f, 51.6f}, {71.7f, 43.2f}, false, 0.6f},
    };
    const Rect clip{31, 44, 23, 19};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelCanvas whole(100, 100), cut(100, 100);
        for (PixelCanvas* canvas : {&whole, &cut}) {
            canvas->painter().Clear(Color{0.2f, 0.3f, 0.4f, 1});
            if (canvas == &cut)
                canvas->painter().ClipTo(clip);
            canvas->painter().DrawSprite(art, c.center, c.size, 0, {1, 1, 1, c.alpha}, c.flip);
            canvas->painter().Unclip();
        }
        const std::vector<Uint32> a = PixelsOf(whole), b = PixelsOf(cut);
        // Turns the clip, given with y upwards, into pixel rows counted from the top, the order in
        // which the two arrays are stored.
        const SDL_Rect in = whole.painter().ClipPixels(clip);
        int differ = 0;
        for (int y = in.y; y < in.y + in.h; ++y)
            for (int x = in.x; x < in.x + in.w; ++x)
                differ +=
                    a[static_cast<size_t>(y * 100 + x)] != b[static_cast<size_t>(y * 100 + x)];
        EXPECT_EQ(differ, 0);
        // Two pixels left of the clip the clear colour must remain: 0.2, 0.3 and 0.4 of 255 are
        // 51, 77 and 102.
        EXPECT_TRUE(Near(cut.At(clip.x - 2, clip.y + 5), {51, 77, 102, 255}, 1)) << "outside";
    }
}

// A clear replaces what is there and does not blend: red at alpha 0.5 leaves (255,0,0,128), where
// blending over black would give half red at full alpha.
TEST(Painter, AClearKeepsToTheClip) {
    PixelCanvas canvas(100, 100);
    canvas.painter().Clear(Color::Black());
    canvas.painter().ClipTo({0, 0, 50, 100});
    canvas.painter().Clear(Color{1, 0, 0, 0.5f});
    canvas.painter().Unclip();
    EXPECT_TRUE(Near(canvas.At(25, 50), {255, 0, 0, 128}, 1)) << "replaced, alpha too";
    EXPECT_TRUE(Near(canvas.At(75, 50), kBlackPx, 0));
}

TEST(Painter, AnOpaqueFillOfTheScreenStaysInsideTheClip) {
    PixelCanvas canvas(100, 100);
    canvas.painter().Clear(Color::Black());
    canvas.painter().ClipTo({0, 0, 50, 100});
    // The rectangle covers the whole target, but the clip still bounds it: the right half stays
    // black.
    canvas.painter().FillRect({0, 0, 100, 100}, {1, 0, 0, 1});
    canvas.painter().Unclip();
    EXPECT_TRUE(Near(canvas.At(25, 50), kRedPx, 0));
    EXPECT_TRUE(Near(canvas.At(75, 50), kBlackPx, 0));
    // Reaches 10 pixels past the target on each side and, with the clip gone, turns all of it blue
    // for the next step.
    canvas.painter().FillRect({-10, -10, 120, 120}, {0, 0, 1, 1});
    EXPECT_TRUE(Near(canvas.At(75, 50), kBluePx, 0));
    // Covers the target as well, but at half alpha it has to blend with the blue instead of
    // replacing it.
    canvas.painter().FillRect({0, 0, 100, 100}, {1, 0, 0, 0.5f});
    EXPECT_TRUE(Near(canvas.At(75, 50), {128, 0, 127, 255}, 3)) << canvas.At(75, 50);
}

}  // namespace
}  // namespace eng
