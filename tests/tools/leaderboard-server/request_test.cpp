// The service's request rules, without HTTP: segment decoding, scores, names, masking.
#include <gtest/gtest.h>

#include "LeaderboardRequest.h"

namespace {

// Checks the functions that turn raw request text into a name, a score, a path or a log entry, and
// those that turn scores back into list text. Most tests walk a table in which std::nullopt marks
// input that must be refused. Decoding and judging a name are separate steps: DecodeSegment lets
// an empty segment or a NUL byte through, and IsStorableName refuses both, so a caller that stores
// names needs the two in that order.
TEST(LeaderboardRequest, DecodesEachSegmentOnItsOwn) {
    struct Case {
        const char* segment;
        // With true a literal plus has to be sent as %2B; with false Red+Fox stays as it is.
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

TEST(LeaderboardRequest, AcceptsOnlyThirtyTwoBitWholeScores) {
    struct Case {
        const char* text;
        // The table holds both ends of the 32-bit range and the first value beyond each. The
        // lowest is written as -2147483647 - 1 because 2147483648 does not fit an int before the
        // minus applies.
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
    EXPECT_FALSE(lb::IsStorableName(std::string(65, 'a')));
    EXPECT_FALSE(lb::IsStorableName(""));
    // A bar separates name from score and a newline ends an entry, so either one inside a name
    // would break the list.
    EXPECT_FALSE(lb::IsStorableName("a|b"));
    EXPECT_FALSE(lb::IsStorableName("a\nb"));
    // The length of 3 keeps the NUL and the b; without it the string would be just "a".
    EXPECT_FALSE(lb::IsStorableName(std::string("a\0b", 3)));
}

TEST(LeaderboardRequest, MasksTheKeysInLogsWhateverTheTargetsForm) {
    const lb::Keys keys{"WRITEKEY", "readkey1"};
    // The segment after lb is masked whatever it holds, and a segment containing a real key is
    // masked anywhere, even with %72 written for r. A newline is logged as \x0A so that one
    // request cannot fill two lines, and a backslash as \x5C so that a typed \x0A stays distinct
    // from a real newline.
    struct Case {
        const char* target;
        const char* logged;
    } cases[] = {
        {"/lb/SECRET/add/Red+Fox/120", "/lb/***/add/Red+Fox/120"},
        {"/lb/SECRET?x=1", "/lb/***?x=1"},
        {"/lb/SECRET", "/lb/***"},
        {"/lb//add/a/1", "/lb//add/a/1"},
        {"/other/path", "/other/path"},
        {"/lb/k/add/a\nFAKE/1", "/lb/***/add/a\\x0AFAKE/1"},
        {"/lb/k/add/a\\x0A/1", "/lb/***/add/a\\x5Cx0A/1"},
        {"http://x/lb/readkey1/pipe/0/3", "http://x/lb/***/pipe/0/3"},
        {"HTTPS://x:80/%4cB/SECRET/pipe/0/3", "HTTPS://x:80/%4cB/***/pipe/0/3"},
        {"//lb/readkey1/pipe/0/3", "//lb/***/pipe/0/3"},
        {"/x/%72eadkey1/y", "/x/***/y"},
        {"/x/aWRITEKEYb", "/x/***"},
        {"/lb?key=WRITEKEY&b=2", "/lb?key=***&b=2"},
        {"http://WRITEKEY@host/", "***/"},
        {"*", "*"},
        {"readkey1:443", "***"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lb::MaskedTarget(c.target, keys), c.logged) << c.target;
}

TEST(LeaderboardRequest, TakesThePathOfOriginAndAbsoluteForms) {
    struct Case {
        const char* target;
        std::optional<std::string> path;
    } cases[] = {
        {"/lb/k/pipe/0/3", "/lb/k/pipe/0/3"},
        {"http://x/lb/k/pipe/0/3", "/lb/k/pipe/0/3"},
        {"https://x:8765/a?b", "/a?b"},
        {"http://x", ""},
        {"http://x?q", "?q"},
        {"*", std::nullopt},
        {"host:443", std::nullopt},
        {"://x/", std::nullopt},
        {"ht tp://x/", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lb::OriginPath(c.target), c.path) << c.target;
}

TEST(LeaderboardRequest, WritesBlanksAsPlusInTheList) {
    EXPECT_EQ(lb::PipeText({{"Red Fox", 120}, {"Owl", -3}}), "Red+Fox|120\nOwl|-3\n");
    EXPECT_EQ(lb::PipeText({}), "");
}

}  // namespace
