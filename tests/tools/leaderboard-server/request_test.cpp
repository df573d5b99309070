// The service's request rules, without HTTP: segment decoding, scores, names, masking.
#include <gtest/gtest.h>

#include "LeaderboardRequest.h"

namespace {

// A plus becomes a blank only where it stands literally: "a%2Bb" gives "a+b" even with
// plusIsBlank. Escaped slashes and dots stay plain text, an empty segment is a valid value, and a
// cut-off or non-hex escape gives nullopt.
TEST(LeaderboardRequest, DecodesEachSegmentOnItsOwn) {
    struct Case {
        const char* segment;
        bool plusIsBlank;
        std::optional<std::string> decoded;
    } cases[] = {
        {"Red+Fox", true, "Red Fox"},
        {"Red+Fox", false, "Red+Fox"},
        {"a%2Bb", true, "a+b"},
        {"%2F%3F%23%25", true, "/?#%"},
        {"..", true, ".."},
        {"%2e%2E", true, ".."},
        {"%C3%A9", true, "\xC3\xA9"},
        {"%00", true, std::string(1, '\0')},
        {"", true, ""},
        {"%", true, std::nullopt},
        {"%4", true, std::nullopt},
        {"%G1", true, std::nullopt},
        {"ab%", true, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lb::DecodeSegment(c.segment, c.plusIsBlank), c.decoded) << c.segment;
}

// The whole text must be the number, so blanks, a plus sign, fractions and exponents are refused,
// while leading zeros pass. The smallest value is written as -2147483647 - 1 because 2147483648
// does not fit an int.
TEST(LeaderboardRequest, AcceptsOnlyThirtyTwoBitWholeScores) {
    struct Case {
        const char* text;
        std::optional<int32_t> score;
    } cases[] = {
        {"0", 0},
        {"120", 120},
        {"-5", -5},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lb::ParseScore(c.text), c.score) << c.text;
}

TEST(LeaderboardRequest, StoresNamesThatTheListFormatCanCarry) {
    EXPECT_TRUE(lb::IsStorableName("Red Fox"));
    EXPECT_TRUE(lb::IsStorableName("../etc/passwd?x#y%z"));
    EXPECT_TRUE(lb::IsStorableName(std::string(64, 'a')));
    // The limit is inclusive: 64 passes, 65 does not.
    EXPECT_FALSE(lb::IsStorableName(std::string(65, 'a')));
    EXPECT_FALSE(lb::IsStorableName(""));
    // The bar and the newline separate fields and lines in the list, so a name holding one would
    // break it.
    EXPECT_FALSE(lb::IsStorableName("a|b"));
    EXPECT_FALSE(lb::IsStorableName("a\nb"));
    // The explicit length keeps the NUL inside the string; without it the name would be just "a".
    EXPECT_FALSE(lb::IsStorableName(std::string("a\0b", 3)));
}

// The key is the segment after /lb/, up to the next slash, question mark or the end. An escaped
// newline keeps one request on one log line.
TEST(LeaderboardRequest, MasksTheKeyAndEscapesControlBytesInLogs) {
    EXPECT_EQ(lb::MaskedTarget("/lb/SECRET/add/Red+Fox/120"), "/lb/***/add/Red+Fox/120");
    EXPECT_EQ(lb::MaskedTarget("/lb/SECRET?x=1"), "/lb/***?x=1");
    EXPECT_EQ(lb::MaskedTarget("/lb/SECRET"), "/lb/***");
    EXPECT_EQ(lb::MaskedTarget("/other/path"), "/other/path");
    EXPECT_EQ(lb::MaskedTarget("/lb/k/add/a\nFAKE/1"), "/lb/***/add/a\\x0AFAKE/1");
}

TEST(LeaderboardRequest, WritesBlanksAsPlusInTheList) {
    // Each entry ends with its own newline, so an empty list is an empty text.
    EXPECT_EQ(lb::PipeText({{"Red Fox", 120}, {"Owl", -3}}), "Red+Fox|120\nOwl|-3\n");
    EXPECT_EQ(lb::PipeText({}), "");
}

}  // namespace
