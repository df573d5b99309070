// The slider: a press on its track takes the value under the pointer, a drag that began on it
// follows the pointer anywhere until the release, and the fill and handle show the value.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/UiFixture.h"

namespace eng {
namespace {

using testing_support::UiFixture;

// A 0..100 slider whose track spans x 100..500 at y 200..240, with a fill and a handle.
struct SliderFixture : UiFixture {
    Slider* slider = nullptr;
    std::vector<float> notices;

    SliderFixture() {
        GameObject& track = Element("Volume", {100, 200, 400, 40});
        track.AddComponent<Image>();
        slider = &track.AddComponent<Slider>();
        slider->minValue = 0;
        slider->maxValue = 100;
        slider->wholeNumbers = true;
        GameObject& fill = Panel("Fill", &track);
        // The fill lies over the track, so it is taken out of pointer hits to leave presses to the
        // track.
        fill.AddComponent<Image>().raycastTarget = false;
        GameObject& handle = Element("Handle", {0, 0, 60, 60}, &track);
        handle.GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
        handle.AddComponent<Image>();
        slider->fillRect = fill.GetComponent<RectTransform>();
        slider->handleRect = handle.GetComponent<RectTransform>();
        slider->onValueChanged.AddListener([this](float v) { notices.push_back(v); });
        // Comes after the listener is added, so an empty log in the tests proves that this setter
        // is silent.
        slider->SetValueWithoutNotify(50);
        // Lays out the tree before a test reads a rect or presses a point on it.
        ui().Layout();
    }
    Rect FillRect() { return slider->fillRect->screenRect(); }
    Vec2 HandleCenter() {
        const Rect r = slider->handleRect->screenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
};

TEST(Slider, APressTakesTheValueUnderThePointerAndADragFollowsItUntilTheRelease) {
    SliderFixture f;
    EXPECT_TRUE(f.notices.empty()) << "setting without notice";
    // Half of the 400 wide track for the value 50; the handle's centre is at 100 + 200 = 300.
    EXPECT_NEAR(f.FillRect().w, 200, 0.01f);
    EXPECT_NEAR(f.HandleCenter().x, 300, 0.01f);

    f.PressAt({200, 220});  // a quarter along the track
    EXPECT_EQ(f.slider->value(), 25);
    // (403 - 100) / 400 is 0.7575, so 75.75, which rounds to 76. The pointer's height does not
    // matter once the drag has begun.
    f.Dispatch([](Input& in) { in.MovePointer({403, 600}); });  // far above, still held
    EXPECT_EQ(f.slider->value(), 76) << "whole numbers";
    f.Dispatch([](Input& in) { in.MovePointer({900, 220}); });
    EXPECT_EQ(f.slider->value(), 100) << "held at the end of the track";
    EXPECT_NEAR(f.FillRect().w, 400, 0.01f);
    EXPECT_NEAR(f.HandleCenter().x, 500, 0.01f);
    // The release position counts as well: x = -50 is left of the track, so the value drops to the
    // minimum.
    f.ReleaseAt({-50, 220});
    EXPECT_EQ(f.slider->value(), 0);
    // One notice for each new value, in order, including the one made by the release.
    EXPECT_EQ(f.notices, (std::vector<float>{25, 76, 100, 0}));

    f.MoveTo({300, 220});
    f.Dispatch([](Input& in) { in.MovePointer({450, 220}); });
    EXPECT_EQ(f.slider->value(), 0) << "a pointer passing over without a press changes nothing";
}

TEST(Slider, OnlyAPressThatBeganOnItMovesIt) {
    struct Case {
        const char* what;
        // A plain function pointer, which suits lambdas without captures. A null gate marks the
        // row where the slider stays usable and the press itself starts elsewhere.
        void (*gate)(SliderFixture&);
    };
    const Case cases[] = {
        {"not interactable", [](SliderFixture& f) { f.slider->interactable = false; }},
        {"a group above is not interactable",
         [](SliderFixture& f) { f.canvas->AddComponent<CanvasGroup>().interactable = false; }},
        {"the press began beside it", nullptr},
    };
    for (const Case& c : cases) {
        SliderFixture f;
        if (c.gate)
            c.gate(f);
        // The track ends at x = 500, so 700 is beside it. In every row the pointer then goes to
        // 400, which would set 75 if the drag were accepted.
        const Vec2 start = c.gate ? Vec2{200, 220} : Vec2{700, 220};
        f.PressAt(start);
        f.Dispatch([](Input& in) { in.MovePointer({400, 220}); });
        f.ReleaseAt({400, 220});
        EXPECT_EQ(f.slider->value(), 50) << c.what;
        EXPECT_TRUE(f.notices.empty()) << c.what;
    }
}

TEST(Slider, ValuesSetByCodeAreHeldWithinTheRange) {
    SliderFixture f;
    // Out-of-range values are clamped and the rest rounded to whole numbers: 33.4 gives 33 and
    // 66.5 gives 67.
    const struct { float set, held; } cases[] = {{-10, 0}, {140, 100}, {33.4f, 33}, {66.5f, 67}};
    for (const auto& c : cases) {
        f.slider->SetValue(c.set);
        EXPECT_EQ(f.slider->value(), c.held) << c.set;
        // 400 pixels for 100 steps is 4 per step, so the fill must show the held value, not the
        // one asked for: 33 gives 132.
        EXPECT_NEAR(f.FillRect().w, 4 * c.held, 0.01f) << c.set;
    }
}

}  // namespace
}  // namespace eng
