/*
 * Exercises the calls that operate the UI from code, Click, Press and Type, and checks that they
 * obey the same conditions as a real touch. Their return value tells whether the touch reached
 * something, which is not the same as a listener having run. The main test runs a table of
 * obstacles against a button that counts clicks and pointer-downs separately. The others cover
 * leftover presses, selection, child elements, objects outside a canvas and text fields.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/UiFixture.h"

namespace eng {
namespace {

using testing_support::UiFixture;

// A skill-style button: a click listener and a pointer-down entry.
struct SkillButton : UiFixture {
    int clicks = 0, downs = 0;
    GameObject* groupObject = nullptr;
    CanvasGroup& group = Group("Group", groupObject);
    Button& button = MakeButton("Skill", {100, 100, 200, 100}, &clicks, groupObject);
    GameObject& object = button.gameObject();
    SkillButton() {
        // The entry holds this, so a SkillButton must stay where it was built.
        object.AddComponent<EventTrigger>().triggers.push_back(
            {EventTriggerType::PointerDown, [this] { ++downs; }});
    }
};

TEST(Automation, ClickAndPressPassTheSameGatesAsATouch) {
    // What to break and what should still happen. A click includes a press, so pointer-downs are
    // counted after it too.
    struct Case {
        const char* name;
        std::function<void(SkillButton&)> setUp;
        bool clickFires;
        int clicks, downsAfterClick;
        bool pressFires;
    };
    // The rows fall into two kinds. Turning off interactable or the button component blocks the
    // click listener, but the touch still lands and the trigger runs. Turning off what catches the
    // touch, meaning the image, the group's blocking or the whole object, makes both calls return
    // false and runs nothing.
    const Case cases[] = {
        {"open", [](SkillButton&) {}, true, 1, 1, true},
        {"button locked: only the pointer-down runs",
         [](SkillButton& f) { f.button.interactable = false; }, true, 0, 1, true},
        {"group not interactable", [](SkillButton& f) { f.group.interactable = false; }, true, 0, 1,
         true},
        {"image catches no touches",
         [](SkillButton& f) { f.object.GetComponent<Image>()->raycastTarget = false; }, false, 0, 0,
         false},
        {"image disabled",
         [](SkillButton& f) { f.object.GetComponent<Image>()->SetEnabled(false); }, false, 0, 0,
         false},
        {"group lets touches through", [](SkillButton& f) { f.group.blocksRaycasts = false; },
         false, 0, 0, false},
        {"object inactive", [](SkillButton& f) { f.object.SetActive(false); }, false, 0, 0, false},
        {"button component disabled: the trigger still runs",
         [](SkillButton& f) { f.button.SetEnabled(false); }, true, 0, 1, true},
    };
    for (const Case& c : cases) {
        SkillButton f;
        c.setUp(f);
        EXPECT_EQ(f.ui().Click(f.object), c.clickFires) << c.name;
        EXPECT_EQ(f.clicks, c.clicks) << c.name;
        EXPECT_EQ(f.downs, c.downsAfterClick) << c.name;

        // A second button with the same setup, so the pointer-down counted here can't come from
        // the click above.
        SkillButton g;
        c.setUp(g);
        EXPECT_EQ(g.ui().Press(g.object), c.pressFires) << c.name;
        EXPECT_EQ(g.downs, c.pressFires ? 1 : 0) << c.name;
        EXPECT_EQ(g.clicks, 0) << c.name << ": a press alone never clicks";
    }
}

TEST(Automation, APressDoesNotLingerIntoTheNextRelease) {
    SkillButton f;
    f.ui().Press(f.object);
    // The point is inside the button, which spans (100, 100) to (300, 200). A press still held
    // from the line above would therefore complete a click here.
    f.ReleaseAt({150, 150});
    EXPECT_EQ(f.clicks, 0);
}

TEST(Automation, AClickSelectsTheButtonLikeATap) {
    SkillButton f;
    GameObject* seen = nullptr;
    // Reads the selection from inside the listener, which shows that the button is selected before
    // its click handlers run and not just afterwards.
    f.button.onClick.AddListener([&] { seen = f.ui().currentSelectedGameObject(); });
    f.ui().Click(f.object);
    EXPECT_EQ(seen, &f.object);
    EXPECT_EQ(f.ui().currentSelectedGameObject(), &f.object);
}

TEST(Automation, ClickingAPartOfAButtonThatCatchesNoTouchesDoesNothing) {
    SkillButton f;
    // Covers the whole button, so position is no reason for the click to miss.
    GameObject& caption = f.Element("Caption", {0, 0, 200, 100}, &f.object);
    caption.AddComponent<Text>();
    EXPECT_FALSE(f.ui().Click(caption));
    // An icon that catches touches passes them to the button, as a touch would.
    caption.AddComponent<Image>();
    EXPECT_TRUE(f.ui().Click(caption));
    // Just one click in total: the refused attempt on the bare text added none, and the one on the
    // icon went up to the button.
    EXPECT_EQ(f.clicks, 1);
}

TEST(Automation, AnElementOffEveryCanvasCannotBeTouched) {
    UiFixture f;
    // Created without a parent, so it has the parts of a working button but no canvas above it.
    GameObject& loose = f.scene->CreateObject("Loose");
    loose.AddComponent<RectTransform>();
    loose.AddComponent<Image>();
    int clicks = 0;
    loose.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    EXPECT_FALSE(f.ui().Click(loose));
    EXPECT_EQ(clicks, 0);
}

TEST(Automation, TypeNeedsAFieldThatCanBeTouched) {
    UiFixture f;
    GameObject& o = f.Element("Field", {0, 0, 300, 80});
    o.AddComponent<Image>();
    InputField& field = o.AddComponent<InputField>();
    GameObject& notAField = f.Element("Label", {0, 100, 300, 80});
    notAField.AddComponent<Image>();
    // This one can be touched but has no input field, while the next attempt has a field that
    // can't be touched. Typing needs both.
    EXPECT_FALSE(f.ui().Type(notAField, "x"));
    o.GetComponent<Image>()->raycastTarget = false;
    EXPECT_FALSE(f.ui().Type(o, "x"));
    o.GetComponent<Image>()->raycastTarget = true;
    EXPECT_TRUE(f.ui().Type(o, "xy"));
    // Exactly the accepted text: neither refused call left an "x" behind. Typing also gives the
    // field the focus.
    EXPECT_EQ(field.text(), "xy");
    EXPECT_TRUE(field.isFocused());
}

}  // namespace
}  // namespace eng
