/*
 * Builds small UI scenes, draws them onto a pixel canvas and samples single points to check order,
 * tint, clipping, fading and the shine effect. Elements are placed in canvas units but read back
 * in pixels, a quarter of those numbers. Several tests also raycast at the sampled point, so that
 * what is seen and what is touched must agree. Pixels change only when Draw runs, so an edit to
 * the tree needs another Draw before it can be read.
 */
#include <gtest/gtest.h>

#include "engine/render/PixelCanvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Shiny.h"
#include "engine/ui/UiFixture.h"

namespace eng {
namespace {

using testing_support::Near;
using testing_support::PixelCanvas;
using testing_support::Rgba;
using testing_support::UiFixture;

// What a pixel reads where nothing has been drawn.
constexpr Rgba kBlackPx{0, 0, 0, 255};
constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

// A 480x270 screen: the canvas scale is 0.25, so 4 canvas units make a pixel.
struct DrawFixture : UiFixture {
    DrawFixture() : UiFixture(480, 270) {}
    // Has the size of the fixture's screen, so a pixel position and a raycast position are the
    // same numbers. In both, y grows upward.
    PixelCanvas pixels{480, 270};
    Image& Box(const std::string& name, Rect canvasRect, Color c, GameObject* parent = nullptr) {
        Image& image = Element(name, canvasRect, parent).AddComponent<Image>();
        image.color = c;
        return image;
    }
    // Draws the whole scene, not just the UI. Tests that draw more than once count on the earlier
    // picture being gone: a destroyed element must leave black behind.
    void Draw() { RenderSystem::Draw(pixels.painter(), *scene); }
    Rgba At(float x, float y) { return pixels.At(x, y); }
};

TEST(UiDrawing, ImagesFillTheirRectsInTreeOrder) {
    DrawFixture f;
    f.Box("Red", {400, 400, 400, 200}, kRed);    // pixels (100, 100) to (200, 150)
    f.Box("Blue", {600, 400, 400, 200}, kBlue);  // over the red one's right half
    f.Draw();
    EXPECT_TRUE(Near(f.At(120, 120), {255, 0, 0, 255})) << f.At(120, 120);
    EXPECT_TRUE(Near(f.At(180, 120), {0, 0, 255, 255})) << "drawn later, on top";
    EXPECT_TRUE(Near(f.At(120, 160), kBlackPx)) << "above the rects";
    EXPECT_TRUE(Near(f.At(90, 120), kBlackPx));
}

TEST(UiDrawing, CanvasesDrawAndCatchTouchesInTreeOrder) {
    DrawFixture f;
    // Two more canvases after the fixture's; the one earlier in the tree joins last.
    GameObject& screens = f.scene->CreateObject("Screens");
    GameObject& first = f.scene->CreateObject("First", &screens);
    GameObject& second = f.scene->CreateObject("Second", &screens);
    // Second gets its canvas before First. If the order of joining decided, First's red would end
    // up on top; the tree order puts Second's blue there.
    second.AddComponent<Canvas>();
    first.AddComponent<Canvas>();
    f.Box("Under", {0, 0, 400, 400}, kGrey);
    f.Box("Middle", {0, 0, 400, 400}, kRed, &first);
    Image& top = f.Box("Top", {0, 0, 400, 400}, kBlue, &second);
    f.Draw();
    EXPECT_TRUE(Near(f.At(50, 50), {0, 0, 255, 255})) << f.At(50, 50);
    EXPECT_EQ(f.ui().Raycast({50, 50}), &top.gameObject());
}

// Drawing and touches keep up with the tree after it was drawn once: elements added, given a
// graphic, moved to another parent, or destroyed.
TEST(UiDrawing, DrawingAndTouchesFollowChangesToTheTree) {
    DrawFixture f;
    Image& under = f.Box("Under", {0, 0, 400, 400}, kGrey);
    f.Draw();
    ASSERT_EQ(f.ui().Raycast({50, 50}), &under.gameObject());

    Image& added = f.Box("Added", {0, 0, 400, 400}, kRed);
    f.Draw();
    EXPECT_TRUE(Near(f.At(50, 50), {255, 0, 0, 255})) << "an added element draws" << f.At(50, 50);
    EXPECT_EQ(f.ui().Raycast({50, 50}), &added.gameObject());

    // Covers pixels 200 to 300 across and 0 to 100 up. With no graphic on it yet, the raycast at
    // (250, 50) finds nothing.
    GameObject& bare = f.Element("Bare", {800, 0, 400, 400});
    f.Draw();
    ASSERT_EQ(f.ui().Raycast({250, 50}), nullptr);
    bare.AddComponent<Image>().color = kBlue;
    f.Draw();
    EXPECT_TRUE(Near(f.At(250, 50), {0, 0, 255, 255})) << "a graphic added later draws";
    EXPECT_EQ(f.ui().Raycast({250, 50}), &bare);

    GameObject* hidden = nullptr;
    f.Group("Hidden", hidden).SetAlpha(0);
    // False keeps the position relative to the parent instead of the place on screen. At group
    // alpha 0 the red vanishes and the grey below shows through as 128.
    added.gameObject().SetParent(hidden, false);
    f.Draw();
    EXPECT_TRUE(Near(f.At(50, 50), {128, 128, 128, 255})) << "moved under a faded group";
    // Its place is now (800, 0) from the holder's corner: pixels (300, 100) to (400, 200).
    GameObject& holder = f.Element("Holder", {400, 400, 400, 400});
    // The holder's corner at (400, 400) plus the element's own (800, 0) gives canvas (1200, 400),
    // which is pixel (300, 100).
    bare.SetParent(&holder, false);
    f.Draw();
    EXPECT_TRUE(Near(f.At(250, 50), kBlackPx)) << "gone from its old place";
    EXPECT_TRUE(Near(f.At(350, 150), {0, 0, 255, 255})) << "drawn under its new parent";
    EXPECT_EQ(f.ui().Raycast({350, 150}), &bare);

    f.scene->Destroy(under.gameObject());
    // Destroy is followed by a flush so that the element is really gone before the next draw.
    f.scene->FlushDestroys();
    f.Draw();
    EXPECT_TRUE(Near(f.At(50, 50), kBlackPx)) << "a destroyed element draws no more";
    EXPECT_EQ(f.ui().Raycast({50, 50}), &added.gameObject())
        << "a faded element still takes touches";
}

// An element moved by setting its transform goes back to its layout, and its siblings stay put.
TEST(UiDrawing, AnElementMovedDirectlyReturnsToItsLayoutAlone) {
    DrawFixture f;
    Image& moved = f.Box("Moved", {0, 0, 400, 400}, kRed);
    Image& still = f.Box("Still", {800, 0, 400, 400}, kBlue);
    f.Draw();
    // Goes around the layout. The next draw must put the box back at pixels 0 to 100, and
    // restoring it must not shift its sibling at 200 to 300.
    moved.transform().SetLocalPosition({1200, 600, 0});
    f.Draw();
    EXPECT_TRUE(Near(f.At(50, 50), {255, 0, 0, 255})) << f.At(50, 50);
    EXPECT_TRUE(Near(f.At(250, 50), {0, 0, 255, 255})) << f.At(250, 50);
    EXPECT_EQ(f.ui().Raycast({50, 50}), &moved.gameObject());
    EXPECT_EQ(f.ui().Raycast({250, 50}), &still.gameObject());
}

TEST(UiDrawing, GroupAlphasMultiplyDownTheTree) {
    DrawFixture f;
    GameObject *outer = nullptr, *inner = nullptr;
    f.Group("Outer", outer).SetAlpha(0.5f);
    f.Group("Inner", inner, outer).SetAlpha(0.5f);
    f.Box("White", {0, 0, 400, 400}, Color::White(), inner);
    f.Draw();
    // White through both groups is 255 * 0.5 * 0.5, about 64, over black. The tolerance of 3
    // leaves room for rounding.
    EXPECT_TRUE(Near(f.At(50, 50), {64, 64, 64, 255}, 3)) << f.At(50, 50);

    // The inner group keeps its 0.5, but a factor of 0 above it wipes out the product.
    outer->GetComponent<CanvasGroup>()->SetAlpha(0);
    f.Draw();
    EXPECT_TRUE(Near(f.At(50, 50), kBlackPx));
}

TEST(UiDrawing, InactiveAndDisabledGraphicsDoNotDraw) {
    DrawFixture f;
    Image& a = f.Box("A", {0, 0, 400, 400}, kRed);
    Image& b = f.Box("B", {800, 0, 400, 400}, kRed);
    // One box loses its whole object and the other only its image component; either is enough to
    // stop the drawing.
    a.gameObject().SetActive(false);
    b.SetEnabled(false);
    f.Draw();
    EXPECT_TRUE(Near(f.At(50, 50), kBlackPx));
    EXPECT_TRUE(Near(f.At(250, 50), kBlackPx));
}

TEST(UiDrawing, ButtonsTintTheirImageByState) {
    struct Case {
        const char* name;
        bool interactable;
        bool press;
        Rgba want;
    };
    // The image is white, so the pixel shows the tint itself. Black lies behind it, so a half
    // transparent tint near 198 reads as about 99.
    const Case cases[] = {
        {"normal", true, false, {255, 255, 255, 255}},
        {"pressed", true, true, {199, 199, 199, 255}},
        {"locked: dimmed and half transparent", false, false, {99, 99, 99, 255}},
    };
    for (const Case& c : cases) {
        DrawFixture f;
        f.Box("B", {400, 400, 400, 200}, Color::White());
        Button& b = f.scene->Find("Canvas/B")->AddComponent<Button>();
        b.interactable = c.interactable;
        // The button covers pixels (100, 100) to (200, 150). The unpressed cases park the pointer
        // well away from it, because hovering would select another state.
        if (c.press)
            f.PressAt({150, 125});
        else
            f.MoveTo({400, 250});
        f.Draw();
        EXPECT_TRUE(Near(f.At(150, 125), c.want, 3)) << c.name << " " << f.At(150, 125);
        EXPECT_EQ(f.scene->Find("Canvas/B")->GetComponent<Image>()->color, Color::White())
            << "the tint leaves the image's own colour alone";
    }
}

TEST(UiDrawing, AScrollViewClipsItsContent) {
    DrawFixture f;
    GameObject& view = f.Element("View", {400, 400, 400, 400});  // pixels 100..200
    // The scroll view's content is never assigned here; being below the view in the tree is enough
    // to be clipped.
    view.AddComponent<ScrollRect>();
    // Counted from the view's corner this spans pixels 0 to 400, so without clipping both x = 90
    // and x = 210 would be red.
    f.Box("Content", {-400, 0, 1600, 400}, kRed, &view);
    f.Box("Outside", {1200, 0, 400, 400}, kBlue);  // not below the view: not clipped
    f.Draw();
    EXPECT_TRUE(Near(f.At(150, 150), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(f.At(90, 150), kBlackPx)) << "content left of the viewport";
    EXPECT_TRUE(Near(f.At(210, 150), kBlackPx)) << "content right of the viewport";
    EXPECT_TRUE(Near(f.At(350, 50), {0, 0, 255, 255}));
}

TEST(UiDrawing, TheShineIsABandInsideItsImage) {
    DrawFixture f;
    Image& image = f.Box("Gem", {400, 400, 800, 400}, kGrey);  // pixels (100, 100) to (300, 200)
    Shiny& shiny = image.gameObject().AddComponent<Shiny>();
    shiny.angle = 0;  // upright, to read its edges on one row
    // A fraction of the image's width: 0.2 of 200 pixels makes a band 40 pixels wide.
    shiny.width = 0.2f;
    const Rgba grey{128, 128, 128, 255};

    f.Draw();
    EXPECT_TRUE(Near(f.At(200, 150), grey, 2)) << "an effect factor of 0 shows nothing";

    shiny.SetEffectFactor(0.5f);  // centred: the band spans x = 180..220
    f.Draw();
    const Rgba centre = f.At(200, 150);
    // Only a clear rise above the grey of 128 is asked for, so the exact strength of the shine is
    // free to change.
    EXPECT_GT(centre.r, 180) << centre;
    EXPECT_TRUE(Near(f.At(150, 150), grey, 2)) << "away from the band";
    EXPECT_TRUE(Near(f.At(250, 150), grey, 2));
    EXPECT_TRUE(Near(f.At(200, 210), kBlackPx)) << "clipped to the image";
    EXPECT_TRUE(Near(f.At(200, 90), kBlackPx));

    shiny.SetEffectFactor(1);
    f.Draw();
    // Sampled 5 pixels inside the right edge at 300, where the last of the band would still show.
    EXPECT_TRUE(Near(f.At(295, 150), grey, 2)) << "at 1 the band has left the image";
}

TEST(UiDrawing, TheShineBandLeans) {
    DrawFixture f;
    Image& image = f.Box("Gem", {400, 400, 800, 400}, kGrey);
    Shiny& shiny = image.gameObject().AddComponent<Shiny>();
    shiny.angle = 30;
    shiny.SetEffectFactor(0.5f);
    // BandAt gives the band's span on one row: here the image's bottom at y = 100 and its top at y
    // = 200. At 30 degrees the centre moves 100 * tan(30), about 57.7 pixels, to the right on the
    // way up.
    const Shiny::Span low = shiny.BandAt({100, 100, 200, 100}, 100);
    const Shiny::Span high = shiny.BandAt({100, 100, 200, 100}, 200);
    EXPECT_NEAR(high.center - low.center, 100 * std::tan(30 * kDeg2Rad), 0.01f);
    f.Draw();
    // Rows 195 and 105 sit 5 pixels inside the edges, where the band is only about 3 pixels off
    // the centres measured at the edges themselves.
    EXPECT_GT(f.At(high.center, 195).r, 180) << "the band's top end";
    EXPECT_GT(f.At(low.center, 105).r, 180) << "the band's bottom end";
    // The bottom's centre taken near the top must be plain grey again; an upright band would light
    // it.
    EXPECT_TRUE(Near(f.At(low.center, 195), {128, 128, 128, 255}, 2));
}

TEST(UiDrawing, TextAndFieldsPutInkInTheirRects) {
    DrawFixture f;
    GameObject& label = f.Element("Label", {0, 0, 800, 200});
    Text& text = label.AddComponent<Text>();
    text.text = "Best:42";
    text.fontSize = 120;
    GameObject& fieldObject = f.Element("Field", {0, 400, 800, 200});
    // A black background keeps the field itself from counting as ink, so only the placeholder can
    // light pixels.
    fieldObject.AddComponent<Image>().color = Color::Black();
    InputField& field = fieldObject.AddComponent<InputField>();
    field.placeholder = "Name";
    field.placeholderColor = Color::White();
    field.fontSize = 120;

    // Counts the pixels whose red is above 100, one sample per pixel, so faint glyph edges are
    // left out.
    auto inkIn = [&](Rect r) {
        int lit = 0;
        for (float y = r.y; y < r.y + r.h; y += 1)
            for (float x = r.x; x < r.x + r.w; x += 1)
                lit += f.At(x, y).r > 100 ? 1 : 0;
        return lit;
    };
    f.Draw();
    // The low threshold proves that glyphs were drawn without tying the test to the shapes of a
    // font.
    EXPECT_GT(inkIn({0, 0, 200, 50}), 50) << "the label";
    EXPECT_GT(inkIn({0, 100, 200, 50}), 50) << "the placeholder of an empty field";
    // The label ends at pixel row 50 and the field starts at 100, so rows 55 to 95 must stay dark
    // over the full width.
    EXPECT_EQ(inkIn({0, 55, 480, 40}), 0) << "nothing between them";
}

TEST(UiDrawing, TheUiIsALayerOfTheSceneAsLongAsItHasACanvas) {
    DrawFixture f;
    f.Box("Red", {0, 0, 400, 400}, kRed);
    f.Draw();
    EXPECT_TRUE(Near(f.At(50, 50), {255, 0, 0, 255}));
    // The red box hangs below the canvas and goes with it. Drawing must still work with no canvas
    // left.
    f.scene->Destroy(*f.canvas);
    f.scene->FlushDestroys();
    f.Draw();
    EXPECT_TRUE(Near(f.At(50, 50), kBlackPx));
}

}  // namespace
}  // namespace eng
