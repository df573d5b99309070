// The list body: one entry per non-empty line with a "|", whatever else the body holds.
#include <gtest/gtest.h>

#include "game/leaderboard/Leaderboards.h"

namespace {

using HighScore = game::Leaderboards::HighScore;
using Entries = std::vector<HighScore>;

TEST(PipeText, ParsesEntriesInOrderAndSkipsWhatCannotBeRanked) {
    // The first field is the name and the second the score; what follows a second bar is dropped,
    // so "Red+Fox|120|41" yields "Red Fox" and "120". Bytes EF BF BD are the replacement character
    // U+FFFD: each control character becomes one, even the two-byte U+0085, and so does each stray
    // byte of ill-formed UTF-8.
    struct Case {
        const char* what;
        // Some literals are split after a hex escape because the escape takes in every hex digit
        // that follows: "\x01B" would be the single character 1B.
        std::string body;
        Entries entries;
    } cases[] = {
        {"one entry with further fields", "Red+Fox|120|41\n", {{"Red Fox", "120"}}},
        {"no final line feed", "Owl|9", {{"Owl", "9"}}},
        {"four lines", "A|4\nB|3\nC|2\nD|1\n", {{"A", "4"}, {"B", "3"}, {"C", "2"}, {"D", "1"}}},
        {"empty body", "", {}},
        {"only line feeds", "\n\n\n", {}},
        {"empty lines between", "\nA|1\n\n\nB|2\n", {{"A", "1"}, {"B", "2"}}},
        {"a line without a bar", "A|1\nno bar here\nB|2", {{"A", "1"}, {"B", "2"}}},
        {"empty fields kept", "|\n+|", {{"", ""}, {" ", ""}}},
        {"score kept as text",
         "A|007\nB|-3\nC|twelve",
         {{"A", "007"}, {"B", "-3"}, {"C", "twelve"}}},
        {"every plus a blank", "a+b++c|1", {{"a b  c", "1"}}},
        {"a carriage return shown as a replacement", "A|5\r\n", {{"A", "5\xEF\xBF\xBD"}}},
        {"control characters shown as replacements",
         "A\x01"
         "B\x7F|\x1B[31m1\xC2\x85",
         {{"A\xEF\xBF\xBD"
           "B\xEF\xBF\xBD",
           "\xEF\xBF\xBD[31m1\xEF\xBF\xBD"}}},
        {"a tab shown as a replacement, U+00A0 kept",
         "A\tB|\xC2\xA0"
         "1",
         {{"A\xEF\xBF\xBD"
           "B",
           "\xC2\xA0"
           "1"}}},
        {"UTF-8 names", "\xC3\xA9mile|3", {{"\xC3\xA9mile", "3"}}},
        {"ill-formed UTF-8 made readable",
         "A\xFF\xC3|1\xFE",
         {{"A\xEF\xBF\xBD\xEF\xBF\xBD", "1\xEF\xBF\xBD"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::Leaderboards::ParseHighScores(c.body), c.entries) << c.what;
}

TEST(PipeText, KeepsEveryEntryOfALongListAndCutsHugeFields) {
    std::string body;
    for (int i = 0; i < 25; ++i)
        body.append("P")
            .append(std::to_string(i))
            .append("|")
            .append(std::to_string(100 - i))
            .append("\n");
    const Entries many = game::Leaderboards::ParseHighScores(body);
    ASSERT_EQ(many.size(), 25u);
    // The last of the 25 entries, index 24, has the score 100 - 24 = 76.
    EXPECT_EQ(many[24], HighScore("P24", "76"));

    const std::string megabyte(1 << 20, 'x');
    std::string hugeBody = megabyte;
    hugeBody.append("|").append(megabyte).append("\nok|1");
    const Entries huge = game::Leaderboards::ParseHighScores(hugeBody);
    ASSERT_EQ(huge.size(), 2u);
    EXPECT_EQ(huge[0].username.size(), game::Leaderboards::kMaxFieldBytes);
    EXPECT_EQ(huge[0].score.size(), game::Leaderboards::kMaxFieldBytes);
    // The line after the huge one is still read in full: cutting a field does not end the list.
    EXPECT_EQ(huge[1], HighScore("ok", "1"));
    EXPECT_TRUE(game::Leaderboards::ParseHighScores(megabyte).empty());

    // A cut never splits a character.
    std::string accents;
    for (int i = 0; i < 200; ++i)
        accents += "\xC3\xA9";
    const Entries cut =
        game::Leaderboards::ParseHighScores(std::string("x").append(accents).append("|1"));
    ASSERT_EQ(cut.size(), 1u);
    // The "x" puts the character boundaries at odd byte counts (1, 3, 5 and so on), so a cut at an
    // even limit would fall inside an accented letter and must step back one byte. An odd limit,
    // or one above the 401 bytes of the name, would need another expectation.
    EXPECT_EQ(cut[0].username.size(), game::Leaderboards::kMaxFieldBytes - 1);
    EXPECT_EQ(cut[0].username.substr(1, 4), "\xC3\xA9\xC3\xA9");
}

}  // namespace
