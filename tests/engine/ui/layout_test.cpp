/*
 * Checks where the canvas and its elements land in screen pixels. The window size, or the safe
 * area when overridden, gives the canvas its scale and its size in canvas units; anchors, pivot,
 * offsets and size then place each rect inside its parent, and the scale turns the result into
 * pixels. The y axis points up, so a rect's x and y are its bottom-left corner. Changes to a
 * RectTransform show in screenRect at once, while the tests run Layout after altering the screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/UiFixture.h"

namespace eng {
namespace {

using testing_support::UiFixture;

// Compares to a hundredth of a pixel, because scaled positions carry float rounding. The label
// tells table rows apart when one fails.
void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.w, want.w, 0.01f) << what;
    EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

TEST(Canvas, ScaleBlendsWidthAndHeightHalfway) {
    struct Case {
        int w, h;
        float scale;
    };
    // The reference is 1920x1080, and the scale is the square root of the product of the two
    // ratios. For 2400x1080 that is sqrt(1.25 * 1), about 1.118. In portrait the ratios 0.5625 and
    // 16/9 cancel out, so the scale is 1 and the canvas is 1080x1920 units.
    const Case cases[] = {
        {1920, 1080, 1},
        {1280, 720, 2.0f / 3.0f},
        {3840, 2160, 2},
        {2400, 1080, std::sqrt(1.25f)},             // a wide phone: wider canvas, same height feel
        {1080, 1920, std::sqrt(0.5625f * 16 / 9)},  // portrait
    };
    for (const Case& c : cases) {
        UiFixture f(c.w, c.h);
        const Canvas& canvas = *f.canvas->GetComponent<Canvas>();
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
        // Size in units times scale must give back the window: 1280x720 at 2/3 is still a
        // 1920x1080 canvas.
        EXPECT_NEAR(canvas.size().x * c.scale, static_cast<float>(c.w), 0.01f);
        EXPECT_NEAR(canvas.size().y * c.scale, static_cast<float>(c.h), 0.01f);
        EXPECT_EQ(f.canvas->transform().position(), (Vec3{c.w / 2.0f, c.h / 2.0f, 0}));
    }
}

// Expand keeps the whole reference resolution on screen whatever the window's shape.
TEST(Canvas, ExpandNeverShowsLessThanTheReferenceOnEitherAxis) {
    struct Case {
        int w, h;
        float scale;
    };
    // Expand takes the smaller of the two ratios. For 1024x768 they are 0.533 and 0.711, so 0.533
    // wins and the canvas is 1920x1440 units; for 1680x720 it is 2520x1080.
    const Case cases[] = {
        {1920, 1080, 1},
        {1024, 768, 1024.0f / 1920},  // 4:3: the width decides, the canvas grows taller
        {1680, 720, 720.0f / 1080},   // 21:9: the height decides, the canvas grows wider
        {1080, 1920, 1080.0f / 1920},
    };
    for (const Case& c : cases) {
        UiFixture f(c.w, c.h);
        Canvas& canvas = *f.canvas->GetComponent<Canvas>();
        // The mode is changed after the fixture is built, and scaleFactor and size must reflect it
        // without a Layout call.
        canvas.screenMatchMode = ScreenMatchMode::Expand;
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
        EXPECT_GE(canvas.size().x, 1920 - 0.01f) << c.w << "x" << c.h;
        EXPECT_GE(canvas.size().y, 1080 - 0.01f) << c.w << "x" << c.h;
    }
}

// The interface lays out within the safe area: a cut-out takes no part of the canvas, and the
// scale follows the area the canvas really has.
TEST(Canvas, LaysOutWithinTheSafeArea) {
    UiFixture f(2400, 1080);
    // Position and size in pixels: 200 are cut from the left edge, leaving 2200 of the 2400.
    f.services.screen.safeArea = {200, 0, 2200, 1080};
    f.services.screen.safeAreaOverridden = true;
    f.ui().Layout();
    const Canvas& canvas = *f.canvas->GetComponent<Canvas>();
    // The width ratio uses the 2200 usable pixels, not the window's 2400, which gives about 1.070.
    const float scale = std::sqrt((2200.0f / 1920) * 1.0f);
    EXPECT_NEAR(canvas.scaleFactor(), scale, 1e-4f);
    EXPECT_NEAR(canvas.size().x * scale, 2200, 0.01f);
    EXPECT_NEAR(canvas.size().y * scale, 1080, 0.01f);
    // The centre of the safe area, 200 + 2200 / 2 = 1300, and not the window's centre at 1200.
    EXPECT_EQ(f.canvas->transform().position(), (Vec3{1300, 540, 0}));

    ExpectRect(f.Panel("Full").GetComponent<RectTransform>()->screenRect(), {200, 0, 2200, 1080},
               "a full-screen panel covers the safe area");
    GameObject& corner = f.scene->CreateObject("TopLeft", f.canvas);
    auto& rt = corner.AddComponent<RectTransform>();
    rt.SetAnchorMin({0, 1});
    rt.SetAnchorMax({0, 1});
    rt.SetPivot({0, 1});
    rt.SetSizeDelta({100, 50});
    // The pivot is the top-left corner, so the bottom edge lies one scaled height below 1080: 1080
    // - 53.5, about 1026.5.
    ExpectRect(rt.screenRect(), {200, 1080 - 50 * scale, 100 * scale, 50 * scale},
               "a counter at the top-left corner sits beside the cut-out, not in it");
}

// On each axis the size is the anchor span times the parent's size, plus sizeDelta. The pivot sits
// at the matching point between the anchors, plus anchoredPosition. Top-right row: the pivot is at
// (1920 - 30, 1080 - 40) = (1890, 1040), and taking off 200x100 gives (1690, 940). Left column:
// the height is 1080 - 200 = 880, centred on 540, so it starts at 100.
TEST(RectTransform, AnchorsPivotAndOffsetsPlaceTheRect) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect screen;
    };
    // On a 1920x1080 canvas (scale 1).
    const Case cases[] = {
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {860, 490, 200, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}, {10, 20, 200, 100}},
        {"top-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-30, -40},
         {200, 100},
         {1690, 940, 200, 100}},
        {"top-left corner, centred pivot",
         {0, 1},
         {0, 1},
         {0.5f, 0.5f},
         {150, -75},
         {300, 150},
         {0, 930, 300, 150}},
        {"bottom-right, pivot bottom-left",
         {1, 0},
         {1, 0},
         {0, 0},
         {-200, 0},
         {200, 100},
         {1720, 0, 200, 100}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1920, 1080}},
        {"stretch with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-100, -60},
         {50, 30, 1820, 1020}},
        {"stretch shifted", {0, 0}, {1, 1}, {0, 0}, {25, 0}, {-100, 0}, {25, 0, 1820, 1080}},
        {"top bar stretched across",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 120},
         {0, 960, 1920, 120}},
        {"left column stretched up",
         {0, 0},
         {0, 1},
         {0, 0.5f},
         {0, 0},
         {300, -200},
         {0, 100, 300, 880}},
    };
    for (const Case& c : cases) {
        UiFixture f;
        GameObject& o = f.scene->CreateObject("E", f.canvas);
        auto& rt = o.AddComponent<RectTransform>();
        rt.SetAnchorMin(c.anchorMin);
        rt.SetAnchorMax(c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rt.screenRect(), c.screen, c.name);
        // The Transform sits on the pivot, in screen pixels.
        const Vec3 p = o.transform().position();
        EXPECT_NEAR(p.x, c.screen.x + c.screen.w * c.pivot.x, 0.01f) << c.name;
        EXPECT_NEAR(p.y, c.screen.y + c.screen.h * c.pivot.y, 0.01f) << c.name;
    }
}

TEST(RectTransform, ChildrenLayOutInsideTheirParentAndFollowIt) {
    UiFixture f;
    GameObject& panel = f.Element("Panel", {100, 100, 800, 400});
    GameObject& child = f.scene->CreateObject("Child", &panel);
    auto& rt = child.AddComponent<RectTransform>();
    rt.SetAnchorMin({1, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetPivot({1, 0.5f});
    rt.SetSizeDelta({200, -40});
    // The panel's right edge is at 100 + 800 = 900 and the child's pivot is on its own right side,
    // so it starts at 700. Its height is 400 - 40 = 360, centred, which leaves 20 above and below.
    ExpectRect(rt.screenRect(), {700, 120, 200, 360}, "anchored to the panel's right side");

    // Run-time animation moves the panel, and the child with it.
    panel.GetComponent<RectTransform>()->SetAnchoredPosition({300, 50});
    // No Layout call comes between the setter and this read: the child's rect must follow its
    // parent's new position straight away.
    ExpectRect(rt.screenRect(), {900, 70, 200, 360}, "after the panel moved");
    // A size change re-lays out the child's stretch.
    panel.GetComponent<RectTransform>()->SetSizeDelta({800, 200});
    ExpectRect(rt.screenRect(), {900, 70, 200, 160}, "after the panel shrank");
}

TEST(RectTransform, ScreenSizeScalesEverythingThroughTheCanvas) {
    UiFixture f(960, 540);  // scale 0.5
    // Element takes canvas units, so at scale 0.5 every number halves on screen.
    GameObject& o = f.Element("E", {100, 200, 300, 100});
    ExpectRect(o.GetComponent<RectTransform>()->screenRect(), {50, 100, 150, 50}, "half size");

    // The same element, untouched, must double in pixels once the canvas has taken in the new
    // screen size.
    f.services.screen.Resize(1920, 1080);
    f.ui().Layout();
    ExpectRect(o.GetComponent<RectTransform>()->screenRect(), {100, 200, 300, 100},
               "after the screen grew");
}

TEST(RectTransform, LocalScaleGrowsTheRectAroundThePivot) {
    UiFixture f;
    GameObject& o = f.scene->CreateObject("Tab", f.canvas);
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetSizeDelta({200, 100});  // centred on the screen, centred pivot
    // The scale is set on the Transform, not the RectTransform, yet screenRect must include it.
    // 200x100 becomes 240x120 around the fixed centre (960, 540), so the corner moves to (840,
    // 480).
    o.transform().SetLocalScale({1.2f, 1.2f, 1});
    ExpectRect(rt.screenRect(), {840, 480, 240, 120}, "1.2 times larger, same centre");
}

}  // namespace
}  // namespace eng
