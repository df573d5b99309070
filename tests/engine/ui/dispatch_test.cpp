/*
 * Drives one pointer over a small screen of buttons and checks what comes of it: clicks,
 * selection, trigger callbacks and the look of the buttons. Each test builds its own fixture,
 * feeds it presses, moves and releases step by step, then reads click counters, a log or the state
 * the UI reports. The counters are never reset within a test, so an expectation is a running total
 * of the gestures so far, and inserting a tap shifts the numbers after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"

namespace eng {
namespace {

using testing_support::UiFixture;

// The first two points lie inside A (x 100 to 300) and B (x 400 to 600), both y 100 to 200; the
// third is outside both.
constexpr Vec2 kInA{150, 150}, kInB{450, 150}, kNowhere{1500, 900};

struct TwoButtons : UiFixture {
    // The counters come before the buttons because members are initialised in declaration order,
    // and the buttons are handed the counters' addresses.
    int clicksA = 0, clicksB = 0;
    Button& a = MakeButton("A", {100, 100, 200, 100}, &clicksA);
    Button& b = MakeButton("B", {400, 100, 200, 100}, &clicksB);
};

TEST(PointerDispatch, AButtonClicksOncePerPressAndReleaseOverIt) {
    TwoButtons f;
    f.PressAt(kInA);
    EXPECT_EQ(f.clicksA, 0) << "a click needs the release";
    // A small slip that stays on the button must not cancel the press: (155, 155) is still inside
    // A.
    f.MoveTo(kInA + Vec2{5, 5});
    f.ReleaseAt(kInA + Vec2{5, 5});
    EXPECT_EQ(f.clicksA, 1);
    f.Idle();
    f.ReleaseAt(kInA);  // a release without a press
    EXPECT_EQ(f.clicksA, 1);
    f.Tap(kInA);
    EXPECT_EQ(f.clicksA, 2);
    EXPECT_EQ(f.clicksB, 0);
}

TEST(PointerDispatch, APressAndReleaseInOneFrameIsAClick) {
    TwoButtons f;
    // Both events fall into a single dispatch, so a tap shorter than a frame must not be lost.
    f.Dispatch([](Input& in) {
        in.PressPointer(kInB);
        in.ReleasePointer(kInB);
    });
    EXPECT_EQ(f.clicksB, 1);
}

TEST(PointerDispatch, PressOnOneButtonAndReleaseOnAnotherClicksNeither) {
    TwoButtons f;
    f.PressAt(kInA);
    // B sees the pointer arrive and lift but never saw it go down, so the release there must not
    // count as its click.
    f.MoveTo(kInB);
    f.ReleaseAt(kInB);
    EXPECT_EQ(f.clicksA, 0);
    EXPECT_EQ(f.clicksB, 0);
    // Leaving the button and coming back before the release still clicks it.
    f.PressAt(kInA);
    f.MoveTo(kNowhere);
    f.MoveTo(kInA);
    f.ReleaseAt(kInA);
    EXPECT_EQ(f.clicksA, 1);
}

TEST(PointerDispatch, TheSelectionFollowsTheLastPress) {
    TwoButtons f;
    GameObject* seenInListener = nullptr;
    // Reads the selection while the click is being delivered, so it holds B only if the selection
    // is set before the listeners run.
    f.b.onClick.AddListener([&] { seenInListener = f.ui().currentSelectedGameObject(); });
    EXPECT_EQ(f.ui().currentSelectedGameObject(), nullptr);
    f.Tap(kInA);
    EXPECT_EQ(f.ui().currentSelectedGameObject(), &f.a.gameObject());
    f.Tap(kInB);
    EXPECT_EQ(f.ui().currentSelectedGameObject(), &f.b.gameObject());
    EXPECT_EQ(seenInListener, &f.b.gameObject()) << "listeners can tell which button was clicked";
    f.Tap(kNowhere);
    EXPECT_EQ(f.ui().currentSelectedGameObject(), nullptr);
    // A is selected again first, so the null after tapping the locked B shows that the old
    // selection was cleared and not merely left empty.
    f.Tap(kInA);
    f.b.interactable = false;
    f.Tap(kInB);
    EXPECT_EQ(f.ui().currentSelectedGameObject(), nullptr) << "a locked button is not selected";
}

TEST(PointerDispatch, TheTopmostElementTakesThePress) {
    TwoButtons f;
    int clicksCover = 0;
    // Drawn after A, over its right half.
    f.MakeButton("Cover", {200, 100, 200, 100}, &clicksCover);
    // A spans x 100 to 300 and the cover 200 to 400. At 250 both lie under the pointer and the
    // later one wins; at 120 there is only A.
    f.Tap({250, 150});
    EXPECT_EQ(clicksCover, 1);
    EXPECT_EQ(f.clicksA, 0);
    f.Tap({120, 150});
    EXPECT_EQ(f.clicksA, 1);
}

TEST(PointerDispatch, TouchesOnPartsOfAnElementReachIt) {
    TwoButtons f;
    // A caption (catches no touches by default) and an icon that catches them.
    GameObject& caption = f.Element("Caption", {0, 0, 200, 100}, &f.a.gameObject());
    caption.AddComponent<Text>().text = "Play";
    // Child rects count from the parent's corner, so the icon covers 110 to 150 on both axes and
    // (130, 130) lands on it. The raycast names the icon itself, while the click goes on up to the
    // button that holds it.
    GameObject& icon = f.Element("Icon", {10, 10, 40, 40}, &f.a.gameObject());
    icon.AddComponent<Image>();
    f.Tap({200, 150});
    f.Tap({130, 130});
    EXPECT_EQ(f.clicksA, 2);
    EXPECT_EQ(f.ui().Raycast({130, 130}), &icon);
}

TEST(PointerDispatch, AnImageThatCatchesNoTouchesLetsThemThrough) {
    TwoButtons f;
    GameObject& overlay = f.Element("Overlay", {0, 0, 1920, 1080});
    overlay.AddComponent<Image>().raycastTarget = false;
    f.Tap(kInA);
    EXPECT_EQ(f.clicksA, 1);
    // Once it catches them, it shields the button.
    overlay.GetComponent<Image>()->raycastTarget = true;
    // The overlay has no button of its own, yet it takes the press, so A's count stays at 1.
    f.Tap(kInA);
    EXPECT_EQ(f.clicksA, 1);
}

TEST(PointerDispatch, EventTriggerEntriesRunOnThePress) {
    TwoButtons f;
    std::vector<std::string> log;
    auto& trigger = f.a.gameObject().AddComponent<EventTrigger>();
    trigger.triggers.push_back({EventTriggerType::PointerDown, [&] { log.push_back("down"); }});
    trigger.triggers.push_back({EventTriggerType::PointerUp, [&] { log.push_back("up"); }});
    trigger.triggers.push_back({EventTriggerType::PointerClick, [&] { log.push_back("click"); }});
    f.PressAt(kInA);
    EXPECT_EQ(log, (std::vector<std::string>{"down"})) << "the moment the finger lands";
    f.ReleaseAt(kInA);
    // The up entry runs before the click entry, both within the release frame.
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));

    log.clear();
    f.PressAt(kInA);
    // The up still goes to the element that was pressed, wherever the pointer lifts; only the
    // click needs the release to be over it.
    f.ReleaseAt(kNowhere);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
}

TEST(PointerDispatch, PointerDownIgnoresTheButtonFlagButNotTheImageFlag) {
    TwoButtons f;
    int downs = 0;
    f.a.gameObject().AddComponent<EventTrigger>().triggers.push_back(
        {EventTriggerType::PointerDown, [&] { ++downs; }});
    f.a.interactable = false;
    f.Tap(kInA);
    EXPECT_EQ(downs, 1) << "a locked button's flag alone does not stop its pointer-down";
    EXPECT_EQ(f.clicksA, 0);
    // Without a graphic that catches touches the press no longer finds the element at all, so
    // neither trigger nor button hears of it.
    f.a.gameObject().GetComponent<Image>()->raycastTarget = false;
    f.Tap(kInA);
    EXPECT_EQ(downs, 1) << "an image that catches no touches does";
}

TEST(PointerDispatch, ListenersAddedDuringAClickWaitForTheNext) {
    TwoButtons f;
    int late = 0;
    int handle = 0;
    // The lambda captures the handle by reference because its value is known only once AddListener
    // has returned. Removing itself keeps the number of late listeners at one: the first tap adds
    // it without running it, the second runs it once.
    handle = f.a.onClick.AddListener([&] {
        f.a.onClick.AddListener([&] { ++late; });
        f.a.onClick.RemoveListener(handle);
    });
    f.Tap(kInA);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(f.clicksA, 1);
    f.Tap(kInA);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(f.clicksA, 2);
    // The fixture's own click counter is a listener too, so it stops at 2 with the rest.
    f.a.onClick.RemoveAllListeners();
    f.Tap(kInA);
    EXPECT_EQ(f.clicksA, 2);
}

TEST(PointerDispatch, ReportsWhetherThePointerIsOverTheUi) {
    TwoButtons f;
    f.PressAt(kInA);
    EXPECT_TRUE(f.ui().PointerOverUi());
    f.ReleaseAt(kInA);
    // No element lies under this point, so the answer must turn false even though the pointer is
    // down.
    f.PressAt(kNowhere);
    EXPECT_FALSE(f.ui().PointerOverUi());
}

TEST(PointerDispatch, ButtonsShowHoverPressAndLock) {
    TwoButtons f;
    f.MoveTo(kInA);
    EXPECT_EQ(f.a.state(), SelectionState::Highlighted);
    EXPECT_EQ(f.b.state(), SelectionState::Normal);
    f.PressAt(kInA);
    EXPECT_EQ(f.a.state(), SelectionState::Pressed);
    f.MoveTo(kNowhere);
    EXPECT_EQ(f.a.state(), SelectionState::Normal) << "pressed only while the pointer is on it";
    f.ReleaseAt(kNowhere);
    f.Tap(kInA);
    EXPECT_EQ(f.a.state(), SelectionState::Normal) << "a lifted finger hovers over nothing";
    // An idle frame must not bring the hover back at the place where the finger lifted; only the
    // move below does.
    f.Idle();
    EXPECT_EQ(f.a.state(), SelectionState::Normal);
    f.MoveTo(kInA + Vec2{1, 0});
    EXPECT_EQ(f.a.state(), SelectionState::Highlighted) << "a mouse moving over it";
    f.b.interactable = false;
    f.Idle();
    EXPECT_EQ(f.b.state(), SelectionState::Disabled);
}

TEST(PointerDispatch, AScaledButtonIsTouchedWhereItIsDrawn) {
    UiFixture f;
    int clicks = 0;
    Button& tab = f.MakeButton("Tab", {100, 100, 200, 100}, &clicks);
    tab.gameObject().GetComponent<RectTransform>()->SetPivot(
        {0.5f, 0.5f});  // now centred on (100, 100)
    // Scaling works about the pivot: the half width of 100 becomes 120, so the drawn button spans
    // x = -20 to 220.
    tab.transform().SetLocalScale({1.2f, 1.2f, 1});
    f.Tap({215, 100});  // beyond the unscaled right edge at 200, inside the scaled one at 220
    EXPECT_EQ(clicks, 1);
    f.Tap({225, 100});
    EXPECT_EQ(clicks, 1);
}

TEST(PointerDispatch, InactiveAndDisabledElementsTakeNoTouches) {
    TwoButtons f;
    f.a.gameObject().SetActive(false);
    f.Tap(kInA);
    // Each obstacle is lifted before the next is set, so every tap is stopped by one cause alone:
    // the object, the button component, then the canvas.
    f.a.gameObject().SetActive(true);
    f.a.SetEnabled(false);
    f.Tap(kInA);
    EXPECT_EQ(f.clicksA, 0);
    f.a.SetEnabled(true);
    f.canvas->GetComponent<Canvas>()->SetEnabled(false);
    f.Tap(kInA);
    EXPECT_EQ(f.clicksA, 0);
    EXPECT_FALSE(f.ui().PointerOverUi());
}

}  // namespace
}  // namespace eng
