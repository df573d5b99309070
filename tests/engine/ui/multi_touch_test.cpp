// Several fingers at once: the first one down drives the pointer, every other is dispatched on its
// own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"

namespace eng {
namespace {

using testing_support::UiFixture;

// kInA and kInB lie inside the rectangles TwoControls gives its buttons: A spans x 100 to 300 and
// B x 400 to 600, both y 100 to 200. kNowhere is outside both. Moving a button means moving its
// point too.
constexpr Vec2 kInA{150, 150}, kInB{450, 150}, kNowhere{1500, 900};

enum class Act { Down, Move, Up };
struct FingerEvent {
    Act act;
    long long id;
    Vec2 at;
};
using Frame = std::vector<FingerEvent>;

// Two buttons, each with a click listener and a pointer-down entry, as the game's controls have.
struct TwoControls : UiFixture {
    // Declared before the buttons because members are initialised in this order: the counters are
    // already zero when their addresses go to MakeButton.
    int clicksA = 0, clicksB = 0, downsA = 0, downsB = 0;
    Button& a = MakeButton("A", {100, 100, 200, 100}, &clicksA);
    Button& b = MakeButton("B", {400, 100, 200, 100}, &clicksB);
    TwoControls() {
        // The callbacks keep `this`, so a fixture has to stay where it was built; copying or
        // moving one would leave them counting into the old object.
        a.gameObject().AddComponent<EventTrigger>().triggers.push_back(
            {EventTriggerType::PointerDown, [this] { ++downsA; }});
        b.gameObject().AddComponent<EventTrigger>().triggers.push_back(
            {EventTriggerType::PointerDown, [this] { ++downsB; }});
    }
    // One UI dispatch seeing these finger events, in order.
    void Fingers(const Frame& events) {
        // The lambda only borrows the list, so it has to run before Fingers returns.
        Dispatch([&events](Input& in) {
            // Order matters within a frame: a Down followed by an Up of the same id is a whole tap
            // inside one dispatch.
            for (const FingerEvent& e : events) {
                if (e.act == Act::Down)
                    in.PressTouch(e.id, e.at);
                else if (e.act == Act::Move)
                    in.MoveTouch(e.id, e.at);
                else
                    in.ReleaseTouch(e.id, e.at);
            }
        });
    }
    // Each inner list is one dispatch. {{Down(1, p), Down(2, q)}} lands both fingers together,
    // while {{Down(1, p)}, {Down(2, q)}} lands the second one a dispatch later.
    void Run(const std::vector<Frame>& frames) {
        for (const Frame& frame : frames)
            Fingers(frame);
    }
};

FingerEvent Down(long long id, Vec2 at) {
    return {Act::Down, id, at};
}
FingerEvent Move(long long id, Vec2 at) {
    return {Act::Move, id, at};
}
FingerEvent Up(long long id, Vec2 at) {
    return {Act::Up, id, at};
}

TEST(MultiTouch, EachFingerPressesWhatIsUnderIt) {
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        // There is no column for B's clicks, since no row lifts a finger that is on B; the loop
        // expects zero for every row.
        int downsA, downsB, clicksA;
    };
    // The fourth row traced: finger 1 presses A (downsA 1), finger 2 presses B (downsB 1), finger
    // 1 lifts on A (clicksA 1), then finger 3 presses A (downsA 2). Finger 2 is still down at that
    // moment, so a new finger must be served even though the pointer's own finger has gone.
    const Case cases[] = {
        {"two fingers land on two buttons in one frame", {{Down(1, kInA), Down(2, kInB)}}, 1, 1, 0},
        {"a second finger lands while the first holds",
         {{Down(1, kInA)}, {Down(2, kInB)}},
         1,
         1,
         0},
        {"two fingers on one button", {{Down(1, kInA)}, {Down(2, kInA)}}, 2, 0, 0},
        {"a third lands after the pointer's finger lifted, while the second holds",
         {{Down(1, kInA)}, {Down(2, kInB)}, {Up(1, kInA)}, {Down(3, kInA)}},
         2,
         1,
         1},
        {"a second finger on nothing", {{Down(1, kInA)}, {Down(2, kNowhere)}}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each row, because most rows end with fingers still down that would
        // otherwise leak into the next.
        TwoControls f;
        f.Run(c.frames);
        EXPECT_EQ(f.downsA, c.downsA);
        EXPECT_EQ(f.downsB, c.downsB);
        EXPECT_EQ(f.clicksA, c.clicksA);
        EXPECT_EQ(f.clicksB, 0) << "no finger lifted from B";
    }
}

// Whether the finger drives the pointer or another finger holds it, the click follows the same
// rule: the release over the button the finger pressed.
TEST(MultiTouch, AFingersReleaseClicksOnlyTheButtonItPressed) {
    struct Case {
        const char* name;
        // Holds no finger id: the loop below fills it in, so that one path can be played by either
        // finger.
        std::vector<std::vector<std::pair<Act, Vec2>>> path;  // the finger's events, by frame
        int clicksA, clicksB;
    };
    // In the first row the finger lifts at (155, 155), 5 units from where it landed but still
    // inside A, so the release has to be on the same button and not on the same point. The last
    // row shows that leaving the button does not forfeit the click if the finger returns before it
    // lifts.
    const Case cases[] = {
        {"lifted on it", {{{Act::Down, kInA}}, {{Act::Up, kInA + Vec2{5, 5}}}}, 1, 0},
        {"down and up in one frame", {{{Act::Down, kInA}, {Act::Up, kInA}}}, 1, 0},
        {"slid off and lifted elsewhere",
         {{{Act::Down, kInA}}, {{Act::Move, kNowhere}}, {{Act::Up, kNowhere}}},
         0,
         0},
        {"slid onto another button and lifted there",
         {{{Act::Down, kInA}}, {{Act::Move, kInB}}, {{Act::Up, kInB}}},
         0,
         0},
        {"lifted over another button", {{{Act::Down, kInA}}, {{Act::Up, kInB}}}, 0, 0},
        {"slid off and back before lifting",
         {{{Act::Down, kInA}}, {{Act::Move, kNowhere}}, {{Act::Move, kInA}}, {{Act::Up, kInA}}},
         1,
         0},
    };
    for (const bool pointerFinger : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (pointerFinger ? ", the pointer's finger" : ", a second finger"));
            TwoControls f;
            // Id 1 drives the pointer because it is the first finger down. Id 2 is a second finger
            // only if finger 1 is already down, which is why finger 1 lands first in that pass and
            // is never lifted.
            const long long id = pointerFinger ? 1 : 2;
            if (!pointerFinger)
                f.Fingers({Down(1, kNowhere)});  // holds the pointer somewhere else
            for (const auto& frame : c.path) {
                // Stamps the id of this pass on every event and keeps the grouping by frame, which
                // separates "down and up in one frame" from the slower taps.
                Frame events;
                for (const auto& [act, at] : frame)
                    events.push_back({act, id, at});
                f.Fingers(events);
            }
            EXPECT_EQ(f.clicksA, c.clicksA);
            EXPECT_EQ(f.clicksB, c.clicksB);
        }
    }
}

// Crosses the two fingers: finger 1 pressed A but lifts over B while finger 2 still holds B.
// Matching releases to buttons by position alone would click B at that point. B's click has to
// wait for finger 2, and a repeated Up for finger 2 finds no press left to complete.
TEST(MultiTouch, AReleaseBelongsToItsOwnFinger) {
    TwoControls f;
    f.Fingers({Down(1, kInA)});
    f.Fingers({Down(2, kInB)});
    f.Fingers({Up(1, kInB)});
    EXPECT_EQ(f.clicksA, 0) << "the pointer's finger lifted away from A";
    EXPECT_EQ(f.clicksB, 0) << "the finger that pressed B is still down";
    f.Fingers({Up(2, kInB)});
    EXPECT_EQ(f.clicksB, 1);
    f.Fingers({Up(2, kInB)});
    EXPECT_EQ(f.clicksB, 1) << "a finger lifts once";
}

// A control inside a group, tapped by a second finger while the first holds elsewhere, or by the
// first alone: both reach what a touch reaches today.
TEST(MultiTouch, AFingerPassesTheSameGatesAsThePointer) {
    struct Gated : TwoControls {
        // Must come before `group`: the Group call fills this pointer in, and an initialiser
        // running later would set it back to null. The button comes last because it takes the
        // filled pointer as its parent.
        GameObject* groupObject = nullptr;
        CanvasGroup& group = Group("Group", groupObject);
        int clicks = 0, downs = 0;
        Button& button = MakeButton("Gated", {700, 100, 200, 100}, &clicks, groupObject);
        Gated() {
            button.gameObject().AddComponent<EventTrigger>().triggers.push_back(
                {EventTriggerType::PointerDown, [this] { ++downs; }});
        }
    };
    constexpr Vec2 kInGated{750, 150};
    struct Case {
        const char* name;
        // Runs on a fresh fixture before any finger lands, so the press already meets the changed
        // setting.
        std::function<void(Gated&)> setUp;
        int downs, clicks;
    };
    // The two group flags act at different stages. Without `interactable` the button is still hit,
    // so its pointer-down entry runs and only the click is lost (1, 0). Without `blocksRaycasts`,
    // or with the image's `raycastTarget` off, the touch does not reach the button at all and both
    // counts stay at 0.
    const Case cases[] = {
        {"open", [](Gated&) {}, 1, 1},
        {"group not interactable: the button is locked, its pointer-down still runs",
         [](Gated& f) { f.group.interactable = false; }, 1, 0},
        {"group hidden as the game hides it",
         [](Gated& f) {
             f.group.interactable = false;
             f.group.blocksRaycasts = false;
         },
         0, 0},
        {"group lets touches through", [](Gated& f) { f.group.blocksRaycasts = false; }, 0, 0},
        {"image catches no touches",
         [](Gated& f) { f.button.gameObject().GetComponent<Image>()->raycastTarget = false; }, 0,
         0},
    };
    for (const bool pointerFinger : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (pointerFinger ? ", the pointer's finger" : ", a second finger"));
            Gated f;
            c.setUp(f);
            const long long id = pointerFinger ? 1 : 2;
            // Finger 1 holds A here, a working button, so the second finger is tested while the
            // pointer has a press of its own. What A counts does not matter: only the gated
            // button's counters are checked.
            if (!pointerFinger)
                f.Fingers({Down(1, kInA)});
            f.Fingers({Down(id, kInGated)});
            f.Fingers({Up(id, kInGated)});
            EXPECT_EQ(f.downs, c.downs);
            EXPECT_EQ(f.clicks, c.clicks);
        }
    }
}

// Follows finger 2 from A to B. A returns to Normal when the finger leaves it, and B becomes
// Highlighted but not Pressed, since the press began on A. The Up must also clear B's highlight,
// because a lifted finger has no position left to hover at.
TEST(MultiTouch, AButtonShowsPressedWhileASecondFingerHoldsIt) {
    TwoControls f;
    f.Fingers({Down(1, kNowhere)});
    f.Fingers({Down(2, kInA)});
    EXPECT_EQ(f.a.state(), SelectionState::Pressed);
    f.Fingers({Move(2, kInB)});
    EXPECT_EQ(f.a.state(), SelectionState::Normal) << "pressed only while the finger is on it";
    EXPECT_EQ(f.b.state(), SelectionState::Highlighted);
    f.Fingers({Up(2, kInB)});
    EXPECT_EQ(f.b.state(), SelectionState::Normal) << "a lifted finger hovers over nothing";
}

TEST(MultiTouch, AFingerLiftedWhileTheUiWasNotDispatchedLetsGoWithoutAClick) {
    TwoControls f;
    std::vector<std::string> log;
    // Adds to the EventTrigger the fixture already put on A, next to its pointer-down entry.
    auto& trigger = *f.a.gameObject().GetComponent<EventTrigger>();
    trigger.triggers.push_back({EventTriggerType::PointerUp, [&] { log.push_back("up"); }});
    f.Fingers({Down(1, kNowhere)});
    f.Fingers({Down(2, kInA)});
    // A frame the interface does not see (a paused game).
    f.services.input.BeginFrame();
    // The release goes straight into the input, without a dispatch, so the UI still believes that
    // finger 2 holds A.
    f.services.input.ReleaseTouch(2, kInA);
    // The first dispatch after the gap has to notice that the finger is gone. It sends the
    // pointer-up, so that nothing stays pressed, but no click, although the finger was released
    // over A.
    f.Idle();
    EXPECT_EQ(log, std::vector<std::string>{"up"});
    EXPECT_EQ(f.clicksA, 0);
    EXPECT_EQ(f.a.state(), SelectionState::Normal);
    // The lost release must leave nothing behind under id 2; a stale press would get in the way of
    // this tap.
    f.Fingers({Down(2, kInA), Up(2, kInA)});
    EXPECT_EQ(f.clicksA, 1) << "the same finger id taps again";
}

}  // namespace
}  // namespace eng
