// Focus navigation with the pad and the arrow keys over small panels.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/Slider.h"

namespace {

using eng::GameObject;
using eng::Input;
using eng::NavDirection;
using eng::PadButton;
using eng::Rect;

// Adds focus navigation to the pointer fixture. Tests feed pad, stick or key input through Nav and
// check the result by the name of the focused object.
class FocusPanel : public testing_support::UiFixture {
  public:
    // One frame of pointer and focus dispatch with the input as `change` sets it.
    template <class Change>
    void Nav(Change change, float dt = 1.0f / 60.0f) {
        // Set before the dispatch so that code timing itself by the unscaled clock sees the same
        // step that Dispatch is given.
        services.time.unscaledDeltaTime = dt;
        Dispatch(change, dt);
        // Runs after the pointer, on the same input, so a pointer move can hide the focus in its
        // own frame. A press that navigation uses is taken out of the input, which tests check
        // afterwards.
        ui().DispatchNavigation(services.input);
    }
    // Press and release take one frame each, which is too short for the held direction to repeat,
    // so one call makes at most one step.
    void Pad(PadButton b) {
        Nav([b](Input& in) { in.PressPad(b); });
        Nav([b](Input& in) { in.ReleasePad(b); });
    }
    // An empty string stands for no focus, which includes a hidden one.
    std::string Focused() {
        GameObject* o = ui().focus().focused();
        return o ? o->name : "";
    }
    // A 600-wide horizontal scroll view over six 260-wide cards, 300 apart.
    struct CardRow {
        GameObject* view;
        eng::ScrollRect* scroll;
        std::vector<eng::Button*> cards;
    };
    CardRow MakeCardRow() {
        GameObject& view = Element("View", Rect{100, 300, 600, 300});
        view.AddComponent<eng::Image>();
        // Three times the width of the view, so it can scroll by 1200. Unscrolled, cards 0 and 1
        // (20 to 280 and 320 to 580) fit and card 2 starts at 620, out of sight.
        GameObject& content = Element("Content", Rect{0, 0, 1800, 300}, &view);
        auto& scroll = view.AddComponent<eng::ScrollRect>();
        scroll.content = content.GetComponent<eng::RectTransform>();
        scroll.vertical = false;
        CardRow row{&view, &scroll, {}};
        for (int i = 0; i < 6; ++i)
            row.cards.push_back(&MakeButton("Card" + std::to_string(i),
                                            Rect{20.0f + 300 * static_cast<float>(i), 50, 260, 200},
                                            nullptr, &content));
        return row;
    }
};

// A grid of buttons 400 apart across and 450 apart down, with E hidden, F not interactable and I
// covered by an image over it.
class Grid : public FocusPanel {
  public:
    Grid() {
        const char* names[3][3] = {{"A", "B", "C"}, {"D", "E", "F"}, {"G", "H", "I"}};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const std::string name = names[row][col];
                // The counter's address is handed out while the map is still growing. That works
                // because a std::map never moves its elements; a vector or a flat map here would
                // leave dangling pointers.
                buttons[name] = &MakeButton(
                    name, Rect{100.0f + 400 * col, 900.0f - 450 * row, 200, 100}, &clicks[name]);
            }
        buttons["E"]->gameObject().SetActive(false);
        buttons["F"]->interactable = false;
        // Reaches 20 units past I's rect (900 to 1100 across, 0 to 100 up) on every side, and is
        // created last so that it lies on top.
        Element("Cover", Rect{880, -20, 240, 140}).AddComponent<eng::Image>();
    }
    // Shows the focus and takes it to `name` by its own steps: the first press only shows it.
    void FocusOn(const std::string& name) {
        // Any direction would do here, since the first press only makes the focus appear, on A.
        Pad(PadButton::DpadUp);
        ASSERT_EQ(Focused(), "A");
        const std::map<std::string, std::vector<PadButton>> path = {
            {"A", {}},
            {"B", {PadButton::DpadRight}},
            {"C", {PadButton::DpadRight, PadButton::DpadRight}},
            {"D", {PadButton::DpadDown}},
            {"G", {PadButton::DpadDown, PadButton::DpadDown}},
            {"H", {PadButton::DpadDown, PadButton::DpadDown, PadButton::DpadRight}},
        };
        for (PadButton b : path.at(name))
            Pad(b);
        // ASSERT macros need a function returning void, and a failure ends only this helper, not
        // the test that called it.
        ASSERT_EQ(Focused(), name);
    }

    std::map<std::string, eng::Button*> buttons;
    std::map<std::string, int> clicks;
};

TEST(Focus, APressedDirectionTakesTheFocusToTheNearestReachableButtonThatWay) {
    struct Case {
        const char* from;
        PadButton pressed;
        const char* to;
    };
    // Being in line counts for more than being near. From D, H is 400 across and 450 down, while C
    // is 800 across and 450 up; C wins because it is less far off the line for its distance.
    const Case cases[] = {
        {"A", PadButton::DpadRight, "B"}, {"B", PadButton::DpadRight, "C"},
        {"C", PadButton::DpadRight, "C"},  // nothing further right
        {"B", PadButton::DpadLeft, "A"},  {"A", PadButton::DpadDown, "D"},
        {"G", PadButton::DpadUp, "D"},    {"G", PadButton::DpadRight, "H"},
        {"B", PadButton::DpadDown, "H"},   // past the hidden E
        {"D", PadButton::DpadRight, "C"},  // past the hidden E and the locked F
        {"H", PadButton::DpadRight, "H"},  // I covered
        {"C", PadButton::DpadDown, "H"},   // neither F nor I, and G lies too far aside
        {"A", PadButton::DpadUp, "A"},
    };
    for (const Case& c : cases) {
        // A fresh grid for each case, as the focus remembers where it was.
        Grid g;
        g.FocusOn(c.from);
        g.Pad(c.pressed);
        EXPECT_EQ(g.Focused(), c.to) << c.from << " " << eng::PadButtonWord(c.pressed);
    }
}

TEST(Focus, TheFirstUseOnlyShowsTheFocusAndAThenPressesItAsATouchWould) {
    Grid g;
    g.Nav([](Input& in) { in.PressPad(PadButton::A); });
    EXPECT_EQ(g.Focused(), "A");
    EXPECT_EQ(g.clicks["A"], 0);
    EXPECT_FALSE(g.services.input.PadPressed(PadButton::A));  // taken: it only showed the focus
    g.Nav([](Input& in) { in.ReleasePad(PadButton::A); });

    g.Pad(PadButton::DpadRight);
    // The click comes in the frame of the press, without waiting for the release as a touch does.
    g.Nav([](Input& in) { in.PressPad(PadButton::A); });
    EXPECT_EQ(g.clicks["B"], 1);
    EXPECT_FALSE(g.services.input.PadPressed(PadButton::A));
    EXPECT_EQ(g.buttons["B"]->state(), eng::SelectionState::Highlighted);  // looks hovered

    // Enter and the arrows drive the same focus.
    g.Nav([](Input& in) { in.PressKey("Left"); });
    // Left has moved the focus from B back to A, so Return must click A, and its press is taken
    // just as the pad's was.
    g.Nav([](Input& in) {
        in.ReleaseKey("Left");
        in.PressKey("Return");
    });
    EXPECT_EQ(g.clicks["A"], 1);
    EXPECT_FALSE(g.services.input.KeyPressed("Return"));
}

TEST(Focus, ThePointerHidesTheFocusAndTheNextPressOnlyShowsItAgain) {
    Grid g;
    // D lies below A, yet the focus stays on A: the press is spent on showing it.
    g.Pad(PadButton::DpadDown);
    ASSERT_EQ(g.Focused(), "A");
    // The pointer need not touch a button; moving over empty space is enough to hide the focus.
    g.Nav([](Input& in) { in.MovePointer({1500, 600}); });
    EXPECT_EQ(g.Focused(), "");
    EXPECT_FALSE(g.ui().focus().shown());
    g.Nav([](Input& in) { in.PressPad(PadButton::A); });
    EXPECT_EQ(g.clicks["A"], 0);
    EXPECT_EQ(g.Focused(), "A");
}

TEST(Focus, WithNothingToFocusThePressStaysForTheGame) {
    FocusPanel g;
    int clicks = 0;
    // The only button on the panel opts out of navigation, so there is nothing to show and the
    // press must not be taken.
    g.MakeButton("Off", Rect{100, 100, 200, 100}, &clicks).navigable = false;
    g.Nav([](Input& in) { in.PressPad(PadButton::A); });
    EXPECT_TRUE(g.services.input.PadPressed(PadButton::A));
    EXPECT_EQ(g.Focused(), "");
    EXPECT_EQ(clicks, 0);
}

// While something takes the keys (a key being chosen), the arrows, Enter and the pad stay its own.
TEST(Focus, WhileTheKeysAreTakenTheFocusNeitherMovesNorPresses) {
    Grid g;
    g.FocusOn("B");
    g.ui().focus().keysTaken = true;
    for (const char* key : {"Right", "Return"}) {
        g.Nav([key](Input& in) { in.PressKey(key); });
        EXPECT_TRUE(g.services.input.KeyPressed(key)) << key << " is left to whatever takes it";
        g.Nav([key](Input& in) { in.ReleaseKey(key); });
    }
    g.Pad(PadButton::A);
    EXPECT_EQ(g.Focused(), "B");
    EXPECT_EQ(g.clicks["B"], 0);
    g.ui().focus().keysTaken = false;
    g.Pad(PadButton::DpadRight);
    EXPECT_EQ(g.Focused(), "C");
}

TEST(Focus, AHeldDirectionRepeatsAfterADelayAndTheStickSteersPastItsDeadZone) {
    FocusPanel g;
    // The digit in the name sets the place: left edges run from 20 to 1630 in steps of 230, which
    // leaves gaps of 30.
    for (const char* name : {"B0", "B1", "B2", "B3", "B4", "B5", "B6", "B7"})
        g.MakeButton(name, Rect{20.0f + 230 * static_cast<float>(name[1] - '0'), 500, 200, 100},
                     nullptr);
    g.Pad(PadButton::DpadLeft);  // shows the focus on B0
    ASSERT_EQ(g.Focused(), "B0");
    // Pressed at once, then again at the delay and at each interval after it.
    g.Nav([](Input& in) { in.PressPad(PadButton::DpadRight); });
    EXPECT_EQ(g.Focused(), "B1");
    // Long enough for three repeats: at the delay, one interval later and two intervals later,
    // which takes B1 to B4. The spare half interval keeps frame rounding from adding or losing
    // one.
    const int frames =
        static_cast<int>((eng::UiFocus::kRepeatDelay + 2.5f * eng::UiFocus::kRepeatInterval) * 60);
    for (int i = 0; i < frames; ++i)
        g.Nav([](Input&) {});
    EXPECT_EQ(g.Focused(), "B4");
    g.Nav([](Input& in) { in.ReleasePad(PadButton::DpadRight); });
    g.Nav([](Input&) {});
    EXPECT_EQ(g.Focused(), "B4");

    g.Nav([](Input& in) { in.SetPadStick({0.3f, 0.1f}); });  // inside the dead zone
    EXPECT_EQ(g.Focused(), "B4");
    // Mostly left with a little up, so it counts as left and steps at once from B4 to B3.
    g.Nav([](Input& in) { in.SetPadStick({-0.9f, 0.2f}); });
    EXPECT_EQ(g.Focused(), "B3");
    g.Nav([](Input&) {});
    EXPECT_EQ(g.Focused(), "B3");  // held, not yet repeating
}

TEST(Focus, APanelOverTheButtonsTakesTheFocusAndGivesItBackWhenItCloses) {
    FocusPanel g;
    g.MakeButton("Left", Rect{100, 500, 200, 100}, nullptr);
    g.MakeButton("Right", Rect{600, 500, 200, 100}, nullptr);
    GameObject* panel = nullptr;
    g.Group("Panel", panel);
    panel->AddComponent<eng::Image>();  // covers everything under it
    g.MakeButton("Close", Rect{900, 900, 100, 100}, nullptr, panel);
    panel->SetActive(false);

    // The first press shows the focus on Left and the second moves it to Right.
    g.Pad(PadButton::DpadRight);
    g.Pad(PadButton::DpadRight);
    ASSERT_EQ(g.Focused(), "Right");
    panel->SetActive(true);
    // No input is given: an idle frame alone must notice that the focused button is covered and
    // move the focus.
    g.Nav([](Input&) {});
    EXPECT_EQ(g.Focused(), "Close");
    // Left and Right do lie that way, but the panel's image covers them, so they are out of reach.
    g.Pad(PadButton::DpadLeft);  // nothing else in the panel
    EXPECT_EQ(g.Focused(), "Close");
    panel->SetActive(false);
    g.Nav([](Input&) {});
    // Returns to the button that had the focus before, not to the first one on the screen.
    EXPECT_EQ(g.Focused(), "Right");
}

TEST(Focus, AButtonInAScrollViewIsScrolledIntoSightWhenTheFocusComesToIt) {
    FocusPanel g;
    const FocusPanel::CardRow row = g.MakeCardRow();
    eng::ScrollRect& scroll = *row.scroll;
    GameObject& view = *row.view;
    g.Pad(PadButton::DpadRight);
    ASSERT_EQ(g.Focused(), "Card0");
    for (int i = 0; i < 3; ++i)
        g.Pad(PadButton::DpadRight);
    ASSERT_EQ(g.Focused(), "Card3");
    const Rect card = g.ui().focus().focused()->GetComponent<eng::RectTransform>()->screenRect();
    const Rect seen = view.GetComponent<eng::RectTransform>()->screenRect();
    // Half a unit of slack on each side absorbs rounding in the scroll position.
    EXPECT_GE(card.x, seen.x - 0.5f);
    EXPECT_LE(card.x + card.w, seen.x + seen.w + 0.5f);
    // Card 3 spans 920 to 1180 in the content, so it is wholly in sight for scroll offsets from
    // 580 to 920 of 1200. Either end of the range would therefore be wrong.
    EXPECT_LT(scroll.normalizedPosition().x, 1.0f);
    EXPECT_GT(scroll.normalizedPosition().x, 0.0f);
}

// As the store's weapons list does: only the cards near the middle of the view show.
TEST(Focus, AtTheLastCardInSightTheViewScrollsOnAndTheFocusFollowsWhatComesIntoSight) {
    FocusPanel g;
    const FocusPanel::CardRow row = g.MakeCardRow();
    eng::ScrollRect& scroll = *row.scroll;
    std::vector<eng::CanvasGroup*> cards;
    for (eng::Button* card : row.cards)
        cards.push_back(&card->gameObject().AddComponent<eng::CanvasGroup>());
    auto frame = [&](auto change) {
        for (eng::CanvasGroup* group : cards) {
            const Rect r = group->gameObject().GetComponent<eng::RectTransform>()->screenRect();
            // 400 is the middle of the view on screen. At the start cards 0 and 1 have their
            // centres at 250 and 550, both 150 away and shown; card 2 at 850 is hidden.
            const bool near = std::fabs(r.x + r.w * 0.5f - 400) < 200;
            group->SetAlpha(near ? 1 : 0);
            // A hidden card also refuses input, so the focus cannot simply jump to it: the view
            // has to scroll first.
            group->interactable = group->blocksRaycasts = near;
        }
        g.Nav(change);
    };
    auto press = [&](PadButton b) {
        frame([b](Input& in) { in.PressPad(b); });
        frame([b](Input& in) { in.ReleasePad(b); });
        // Visibility is worked out from the positions before the frame's navigation, so a card
        // scrolled in becomes reachable a frame later at the earliest. The idle frames let the
        // focus catch up.
        for (int i = 0; i < 4; ++i)
            frame([](Input&) {});
    };
    press(PadButton::DpadRight);  // shows the focus
    ASSERT_EQ(g.Focused(), "Card0");
    for (const char* next : {"Card1", "Card2", "Card3", "Card4", "Card5"}) {
        press(PadButton::DpadRight);
        EXPECT_EQ(g.Focused(), next);
    }
    // At full scroll card 5 is centred at 550 on screen, within the 200 that makes it show.
    EXPECT_NEAR(scroll.normalizedPosition().x, 1.0f, 1e-3f);
    press(PadButton::DpadRight);  // the end: nothing further
    EXPECT_EQ(g.Focused(), "Card5");
    press(PadButton::DpadLeft);
    EXPECT_EQ(g.Focused(), "Card4");
}

TEST(Focus, LeftAndRightMoveAFocusedSliderAndUpAndDownLeaveIt) {
    FocusPanel g;
    GameObject& track = g.Element("Volume", Rect{100, 600, 400, 40});
    track.AddComponent<eng::Image>();
    auto& slider = track.AddComponent<eng::Slider>();
    slider.maxValue = 100;
    slider.wholeNumbers = true;
    slider.SetValue(50);
    g.MakeButton("Below", Rect{100, 300, 400, 100}, nullptr);
    g.Pad(PadButton::DpadRight);  // shows the focus, on the slider
    ASSERT_EQ(g.Focused(), "Volume");
    g.Pad(PadButton::DpadRight);
    g.Pad(PadButton::DpadRight);
    // Three presses to the right but two steps of 5 from 50: the one that showed the focus must
    // leave the value alone.
    EXPECT_EQ(slider.value(), 60);
    g.Pad(PadButton::DpadLeft);
    EXPECT_EQ(slider.value(), 55);
    g.Pad(PadButton::DpadDown);
    EXPECT_EQ(g.Focused(), "Below");
    EXPECT_EQ(slider.value(), 55);
}

TEST(NearestInDirection, PrefersWhatLinesUpOverWhatIsMerelyCloseAndKeepsToTheDirection) {
    const Rect from{0, 0, 100, 100};
    const Rect candidates[] = {
        {300, 0, 100, 100},    // in line, 300 away
        {200, 150, 100, 100},  // closer, but off the line
        {-300, 0, 100, 100},   // the other way
        {150, 400, 100, 100},  // up, a little aside
    };
    // The result is an index into the candidates. The second one is nearer across but 150 off the
    // line, so the first wins at 300.
    EXPECT_EQ(eng::NearestInDirection(from, candidates, NavDirection::Right), 0u);
    EXPECT_EQ(eng::NearestInDirection(from, candidates, NavDirection::Left), 2u);
    EXPECT_EQ(eng::NearestInDirection(from, candidates, NavDirection::Up), 3u);
    // The candidates at the same height do not count as below, so the answer is empty rather than
    // a poor match.
    EXPECT_EQ(eng::NearestInDirection(from, candidates, NavDirection::Down), std::nullopt);

    // A wide plate over two narrower ones set far apart: each lies below it, in line.
    const Rect plate{-320, 0, 640, 170};
    const Rect below[] = {{-495, -290, 480, 144}, {15, -290, 480, 144}};
    // The two mirror each other about the plate's middle at x = 0, with centres at -255 and 255.
    // Neither is better, and the earlier one is taken.
    EXPECT_EQ(eng::NearestInDirection(plate, below, NavDirection::Down), 0u);
}

}  // namespace
