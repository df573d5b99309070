// Changing entries of a JSON object written by a person: only the values change.
#include "engine/core/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Entries = std::vector<std::pair<std::string, nlohmann::json>>;

TEST(JsonText, SetEntriesChangesOnlyTheirValuesAndAddsMissingOnesAfterTheLast) {
    struct Case {
        const char* text;
        Entries entries;
        const char* expected;  // nullptr: refused
    };
    const Case cases[] = {
        // Spacing, order, other entries and their spelling stay as written.
        {"{\n    \"b\": 1.50,\n  \"keyJump\"  :\t\"space\" ,\"z\": [1, {\"keyJump\": 2}]\n}\n",
         {{"keyJump", "Up"}},
         "{\n    \"b\": 1.50,\n  \"keyJump\"  :\t\"Up\" ,\"z\": [1, {\"keyJump\": 2}]\n}\n"},
        // Added after the last entry, spaced as it is.
        {"{\n  \"a\": \"x,}\\\"\"\n}\n",
         {{"keyHook", "K"}},
         "{\n  \"a\": \"x,}\\\"\",\n  \"keyHook\": \"K\"\n}\n"},
        {R"({"a": true})",
         {{"b", 2}, {"c", "Left Shift"}},
         R"({"a": true, "b": 2, "c": "Left Shift"})"},
        {"{}", {{"k", "J"}}, "{\n  \"k\": \"J\"\n}"},
        // Every copy of a key written twice, and a value that is an object.
        {R"({"k": {"x": [1]}, "k": null})", {{"k", 5}}, R"({"k": 5, "k": 5})"},
        // Escaped keys are the keys they spell; a byte order mark stays.
        {"\xEF\xBB\xBF{\"\\u006b\": false}", {{"k", true}}, "\xEF\xBB\xBF{\"\\u006b\": true}"},
        {"[1]", {{"k", 1}}, nullptr},
        {"{\"k\": }", {{"k", 1}}, nullptr},
    };
    for (const Case& c : cases) {
        const auto out = eng::SetJsonEntries(c.text, c.entries);
        if (!c.expected) {
            EXPECT_FALSE(out) << c.text;
            continue;
        }
        ASSERT_TRUE(out) << c.text;
        EXPECT_EQ(*out, c.expected);
    }
}

}  // namespace
