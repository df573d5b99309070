/*
 * Exercises a text field by two routes. Type hands characters straight to the field's object and
 * reports whether they were taken, while Keys puts them into the input and runs a dispatch, which
 * reaches the field only once a tap has focused it. A listener records the text after each change,
 * so the tests can check the sequence of changes as well as the final text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"

namespace eng {
namespace {

using testing_support::UiFixture;

// Inside the field, which spans 100 to 500 across and 100 to 200 up.
constexpr Vec2 kInField{200, 150};

// Members initialise in declaration order after the base has built the canvas, so the object must
// stay declared ahead of the components added to it. The listener captures this, so a fixture has
// to stay where it was constructed.
struct FieldFixture : UiFixture {
    GameObject& object = Element("Name", {100, 100, 400, 100});
    Image& background = object.AddComponent<Image>();
    InputField& field = object.AddComponent<InputField>();
    std::vector<std::string> changes;
    FieldFixture() {
        field.onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    }
    void Keys(const std::string& typed, bool backspace = false) {
        Dispatch([&](Input& in) {
            in.TypeText(typed);
            if (backspace)
                in.PressKey("Backspace");
        });
    }
};

TEST(InputField, EachTypedCharacterIsOneChange) {
    FieldFixture f;
    EXPECT_TRUE(f.ui().Type(f.object, "Ann"));
    EXPECT_EQ(f.field.text(), "Ann");
    EXPECT_EQ(f.changes, (std::vector<std::string>{"A", "An", "Ann"}));
}

TEST(InputField, TheCharacterLimitDropsWhatDoesNotFit) {
    struct Case {
        int limit;
        std::string typed, text;
        size_t changes;
    };
    // A limit of 0 means no limit. Dropped characters raise no change: eight typed against a limit
    // of 5 give five changes. In the last case the three characters kept take five bytes.
    const Case cases[] = {
        {0, "abcdefgh", "abcdefgh", 8},
        {5, "abc", "abc", 3},
        {5, "abcde", "abcde", 5},
        {5, "abcdefgh", "abcde", 5},
        {3, "\xC3\xA9t\xC3\xA9s", "\xC3\xA9t\xC3\xA9", 3},  // "étés": characters, not bytes
    };
    for (const Case& c : cases) {
        FieldFixture f;
        f.field.characterLimit = c.limit;
        f.ui().Type(f.object, c.typed);
        EXPECT_EQ(f.field.text(), c.text) << "limit " << c.limit << " typing " << c.typed;
        EXPECT_EQ(f.changes.size(), c.changes) << "limit " << c.limit << " typing " << c.typed;
    }
    FieldFixture f;
    f.field.characterLimit = 4;
    // Text set from code is cut to the limit too, not just typed text.
    f.field.SetText("overlong");
    EXPECT_EQ(f.field.text(), "over");
}

TEST(InputField, AFilterListenerCanRewriteTheText) {
    // As a name filter does: drop the last character when it is not allowed, everywhere.
    FieldFixture f;
    // Runs after the fixture's recording listener, so "a-" is recorded before the nested SetText
    // records "a". The nested call comes back here with a shorter text, so the recursion ends at
    // an allowed last character or at empty text.
    f.field.onValueChanged.AddListener([&f](const std::string& t) {
        if (t.empty() || std::isalnum(static_cast<unsigned char>(t.back())))
            return;
        std::string kept;
        for (char c : t)
            if (c != t.back())
                kept += c;
        f.field.SetText(kept);
    });
    f.ui().Type(f.object, "a-b-");
    EXPECT_EQ(f.field.text(), "ab");
    // A rewrite is a change of its own.
    EXPECT_EQ(f.changes, (std::vector<std::string>{"a", "a-", "a", "ab", "ab-", "ab"}));
}

TEST(InputField, TheKeyboardReachesOnlyAFocusedField) {
    FieldFixture f;
    f.Keys("zz");
    EXPECT_EQ(f.field.text(), "") << "not focused yet";
    f.Tap(kInField);
    EXPECT_TRUE(f.field.isFocused());
    f.Keys("Bo");
    // A second dispatch appends to "Bo", as both focus and text last between frames.
    f.Keys("b");
    EXPECT_EQ(f.changes, (std::vector<std::string>{"B", "Bo", "Bob"}));
    f.Keys("", true);
    EXPECT_EQ(f.field.text(), "Bo");
    f.Tap({1500, 900});  // elsewhere: focus leaves with the selection
    EXPECT_FALSE(f.field.isFocused());
    f.Keys("x", true);
    EXPECT_EQ(f.field.text(), "Bo");
}

// Enter submits a focused field, once, with its text, and presses nothing else; unfocused, the
// field ignores it.
TEST(InputField, EnterSubmitsAFocusedFieldAndIsTakenFromTheFocus) {
    for (const char* key : {"Return", "Keypad Enter"}) {
        SCOPED_TRACE(key);
        FieldFixture f;
        std::vector<std::string> submitted;
        f.field.onSubmit.AddListener([&](const std::string& t) { submitted.push_back(t); });
        // Whether the key is left for the focus and the game after the dispatch.
        auto enterLeft = [&] {
            f.Dispatch([&](Input& in) { in.PressKey(key); });
            return f.services.input.KeyPressed(key);
        };
        EXPECT_TRUE(enterLeft()) << "not focused";
        f.Tap(kInField);
        f.Keys("Ann");
        EXPECT_FALSE(enterLeft()) << "taken by the field";
        // A single entry also shows that the earlier, unfocused press submitted nothing.
        EXPECT_EQ(submitted, std::vector<std::string>{"Ann"});
    }
}

TEST(InputField, BackspaceRemovesWholeCharacters) {
    FieldFixture f;
    f.field.SetText("n\xC3\xA9");  // "né"
    EXPECT_TRUE(f.field.Backspace());
    EXPECT_EQ(f.field.text(), "n");
    EXPECT_TRUE(f.field.Backspace());
    // With the text already empty, Backspace returns false and raises no change, hence three
    // changes rather than four.
    EXPECT_FALSE(f.field.Backspace());
    EXPECT_EQ(f.changes, (std::vector<std::string>{"n\xC3\xA9", "n", ""}));
}

TEST(InputField, ALockedFieldTakesNoTyping) {
    FieldFixture f;
    f.field.interactable = false;
    EXPECT_FALSE(f.ui().Type(f.object, "x"));
    // A tap does not focus a locked field either, so the keys that follow have nowhere to go.
    f.Tap(kInField);
    f.Keys("x");
    EXPECT_EQ(f.field.text(), "");
    EXPECT_FALSE(f.field.isFocused());
}

TEST(InputField, ControlCharactersAreDropped) {
    FieldFixture f;
    f.ui().Type(f.object, "a\nb\t");
    EXPECT_EQ(f.field.text(), "ab");
}

}  // namespace
}  // namespace eng
