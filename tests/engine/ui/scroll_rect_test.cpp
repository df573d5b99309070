#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UiFixture.h"

namespace eng {
namespace {

using testing_support::UiFixture;

// A 400x200 viewport at (100, 100) over a 1200x600 content (800 and 400 hidden).
struct ScrollFixture : UiFixture {
    GameObject& view = Element("View", {100, 100, 400, 200});
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    // Relative to the view: its bottom lies 400 below the view's bottom, so the tops line up. On
    // screen it starts at (100, -300), which is normalized (0, 1).
    GameObject& contentObject = Element("Content", {0, -400, 1200, 600}, &view);
    RectTransform& content = *contentObject.GetComponent<RectTransform>();
    std::vector<Vec2> reports;
    ScrollFixture() {
        view.AddComponent<Image>();
        scroll.content = &content;
        scroll.onValueChanged.AddListener([this](Vec2 v) { reports.push_back(v); });
        // Lets the scroll view take its first look at the content, so the starting position is not
        // logged as a move later.
        Idle();
    }
};

TEST(ScrollRect, NormalizedPositionIsHeldWithinZeroAndOne) {
    struct Case {
        Vec2 set, stored;
        Rect content;
    };
    // On screen x is 100 - 800 * nx and y is 100 - 400 * ny. For (0.5, 0.25) that gives (-300, 0).
    // Values outside the range are clamped per axis, so (-2, 3) becomes (0, 1).
    const Case cases[] = {
        {{0, 0}, {0, 0}, {100, 100, 1200, 600}},
        {{1, 1}, {1, 1}, {-700, -300, 1200, 600}},
        {{0.5f, 0.25f}, {0.5f, 0.25f}, {-300, 0, 1200, 600}},
        {{-2, 3}, {0, 1}, {100, -300, 1200, 600}},
        {{1.5f, -0.5f}, {1, 0}, {-700, 100, 1200, 600}},
    };
    for (const Case& c : cases) {
        ScrollFixture f;
        // Moves away from the start first. The row that clamps to (0, 1) would otherwise be no
        // move at all and have nothing to report.
        f.scroll.SetNormalizedPosition({0.3f, 0.3f});
        f.scroll.SetNormalizedPosition(c.set);
        EXPECT_NEAR(f.scroll.normalizedPosition().x, c.stored.x, 1e-4f);
        EXPECT_NEAR(f.scroll.normalizedPosition().y, c.stored.y, 1e-4f);
        const Rect r = f.content.screenRect();
        EXPECT_NEAR(r.x, c.content.x, 0.01f);
        EXPECT_NEAR(r.y, c.content.y, 0.01f);
        ASSERT_FALSE(f.reports.empty());
        EXPECT_NEAR(f.reports.back().x, c.stored.x, 1e-4f);
    }
}

// The wheel (or a touchpad) turns the view under the pointer, and only that: the view moves the
// way the wheel turns, scrollSensitivity units a notch, held within the content; a view along x
// only takes the vertical wheel too. The content starts at the view's left and top.
TEST(ScrollRect, TheWheelUnderThePointerScrollsTheView) {
    struct Case {
        const char* name;
        bool horizontal, vertical;
        Vec2 pointer, notches, moved;  // the content's move, in its parent's units
    };
    const Case cases[] = {
        {"down", true, true, {300, 200}, {0, -1}, {0, 100}},
        {"right", true, true, {300, 200}, {1, 0}, {-100, 0}},
        {"up, at the top already", true, true, {300, 200}, {0, 1}, {0, 0}},
        {"far down, to the bottom", true, true, {300, 200}, {0, -10}, {0, 400}},
        {"down on a row: on along it", true, false, {300, 200}, {0, -1}, {-100, 0}},
        {"a touchpad's fraction on a row", true, false, {300, 200}, {0.5f, -0.25f}, {-75, 0}},
        {"sideways on a column", false, true, {300, 200}, {1, 0}, {0, 0}},
        {"beside the view", true, true, {600, 200}, {0, -1}, {0, 0}},
    };
    for (const Case& c : cases) {
        ScrollFixture f;
        f.scroll.horizontal = c.horizontal;
        f.scroll.vertical = c.vertical;
        const Vec2 before = f.content.anchoredPosition();
        f.Dispatch([&](Input& in) {
            in.MovePointer(c.pointer);
            in.TurnWheel(c.notches);
        });
        const Vec2 moved = f.content.anchoredPosition() - before;
        EXPECT_NEAR(moved.x, c.moved.x, 0.01f) << c.name;
        EXPECT_NEAR(moved.y, c.moved.y, 0.01f) << c.name;
        EXPECT_EQ(f.reports.empty(), c.moved == Vec2{}) << c.name;
        EXPECT_EQ(f.scroll.velocity(), Vec2{}) << c.name;
    }
}

TEST(ScrollRect, NotifiesOncePerMoveAndNotForStandingStill) {
    ScrollFixture f;
    EXPECT_TRUE(f.reports.empty()) << "the first look is no move";
    f.scroll.SetNormalizedPosition({0.5f, 0});
    f.scroll.SetNormalizedPosition({0.5f, 0});
    f.Idle();
    ASSERT_EQ(f.reports.size(), 1u);
    EXPECT_NEAR(f.reports[0].x, 0.5f, 1e-4f);
    // Code that moves the content directly is noticed at the next dispatch.
    f.content.SetAnchoredPosition({0, -400});
    // The setter belongs to the content and tells the scroll view nothing; this dispatch is where
    // the difference is found and reported.
    f.Idle();
    ASSERT_EQ(f.reports.size(), 2u);
    EXPECT_NEAR(f.reports[1].x, 0, 1e-4f);
}

TEST(ScrollRect, DraggingMovesTheContentAndCancelsThePressedButton) {
    ScrollFixture f;
    int clicks = 0;
    f.MakeButton("Item", {0, 400, 200, 200}, &clicks, &f.contentObject);
    // Without this the content could drift on after the release, and the exact positions below
    // would not hold.
    f.scroll.inertia = false;
    f.PressAt({300, 200});
    f.MoveTo({295, 200});  // under the drag threshold: still a press on the item
    f.MoveTo({200, 210});
    f.MoveTo({100, 230});
    f.ReleaseAt({100, 230});
    EXPECT_EQ(clicks, 0);
    // The drag starts where the pointer crossed the threshold, (200, 210), and follows it on both
    // axes from there: (-100, +20).
    const Rect r = f.content.screenRect();
    EXPECT_NEAR(r.x, 100 - 100, 0.01f);
    EXPECT_NEAR(r.y, -300 + 20, 0.01f);
    ASSERT_FALSE(f.reports.empty());
    // 100 pixels out of the 800 hidden, so 0.125.
    EXPECT_NEAR(f.reports.back().x, 100.0f / 800, 1e-4f);
}

TEST(ScrollRect, AHorizontalViewIgnoresVerticalDrags) {
    ScrollFixture f;
    f.scroll.vertical = false;
    f.PressAt({300, 200});
    f.MoveTo({300, 150});
    f.MoveTo({300, 100});
    f.ReleaseAt({300, 100});
    EXPECT_TRUE(f.reports.empty());
    EXPECT_EQ(f.content.screenRect().y, -300);
}

TEST(ScrollRect, TheContentNeverLeavesTheViewportUncovered) {
    ScrollFixture f;
    f.PressAt({300, 200});
    f.MoveTo({400, 200});
    f.MoveTo({1900, 100});  // far right and down: held at the left and bottom bounds
    EXPECT_EQ(f.content.screenRect().x, 100);
    EXPECT_EQ(f.content.screenRect().y, -300) << "its top stays at the viewport's top";
    EXPECT_EQ(f.scroll.normalizedPosition(), (Vec2{0, 1}));
}

TEST(ScrollRect, AutomationScrollsTheViewAtOrAboveATargetWithinItsBounds) {
    ScrollFixture f;
    GameObject& item =
        f.MakeButton("Item", {0, 400, 200, 200}, nullptr, &f.contentObject).gameObject();
    // Content moves by the given offset. Sideways it goes the full 300; downward it is already at
    // its bound, so the -100 has no effect and both axes still make a single report.
    EXPECT_TRUE(f.ui().Scroll(f.view, {-300, -100}));
    EXPECT_EQ(f.content.screenRect().x, 100 - 300);
    EXPECT_EQ(f.content.screenRect().y, -300) << "held at the top bound";
    ASSERT_EQ(f.reports.size(), 1u);
    EXPECT_NEAR(f.reports[0].x, 300.0f / 800, 1e-4f);
    EXPECT_EQ(f.scroll.velocity(), Vec2{}) << "no inertia after a scroll";
    // An element inside scrolls the view above it; the far bound holds.
    EXPECT_TRUE(f.ui().Scroll(item, {-5000, 0}));
    EXPECT_EQ(f.scroll.normalizedPosition().x, 1);

    GameObject& outside = f.MakeButton("Outside", {600, 100, 100, 100}, nullptr).gameObject();
    EXPECT_FALSE(f.ui().Scroll(outside, {-100, 0})) << "no scroll view above";
    f.view.SetActive(false);
    EXPECT_FALSE(f.ui().Scroll(f.view, {100, 0})) << "an inactive view cannot be touched";
    // The two refused scrolls added no report.
    EXPECT_EQ(f.reports.size(), 2u);
}

TEST(ScrollRect, InertiaCarriesOnAfterReleaseSlowsAndStopsAtABound) {
    ScrollFixture f;
    f.scroll.vertical = false;
    // Starts halfway, leaving 400 pixels of travel either way, so the drag and the glide after it
    // have room.
    f.scroll.SetNormalizedPosition({0.5f, 0});
    f.PressAt({450, 200});
    for (float x = 430; x >= 330; x -= 20)
        f.MoveTo({x, 200});
    f.ReleaseAt({330, 200});
    const float released = f.content.screenRect().x;
    const float speed = f.scroll.velocity().x;
    // The pointer moved left, so the velocity is negative. Slowing down therefore shows as a
    // greater value further on.
    EXPECT_LT(speed, 0);
    f.Idle();
    EXPECT_LT(f.content.screenRect().x, released) << "keeps moving after the release";
    EXPECT_GT(f.scroll.velocity().x, speed) << "and slows down";
    for (int i = 0; i < 600; ++i)
        f.Idle();
    EXPECT_EQ(f.scroll.velocity().x, 0);
    const float rest = f.content.screenRect().x;
    // -700 is the far bound; the glide may stop before it but not pass it.
    EXPECT_GE(rest, 100 - 800);
    f.Idle();
    // Compared exactly: once the velocity is zero, another frame must not shift the content at
    // all.
    EXPECT_EQ(f.content.screenRect().x, rest);
}

TEST(ScrollRect, ClipsTouchesToTheViewport) {
    ScrollFixture f;
    int clicks = 0;
    // Lies partly outside the viewport (which ends at x = 500).
    f.MakeButton("Item", {350, 400, 300, 200}, &clicks, &f.contentObject);
    // On screen the button spans x 450 to 750. 480 lies in both button and viewport, while 600 is
    // over the button but beyond the viewport's edge, so the second tap must not count.
    f.Tap({480, 150});
    EXPECT_EQ(clicks, 1);
    f.Tap({600, 150});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace eng
