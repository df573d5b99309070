/*
 * Checks that the UTF-8 helpers count, cut and find characters by whole code sequences and not by
 * bytes, on texts that mix widths from one to four bytes.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// "é" is two bytes, "€" three, "😀" four.
struct Utf8Case {
    std::string_view text;
    size_t length;
    size_t lastStart;
    // Bytes taken by the first two characters, or the whole text when it has fewer: "é" gives 2,
    // "x😀y" gives 1 + 4 = 5.
    size_t firstTwoBytes;
};

TEST(Utf8, StepsByWholeCharacters) {
    const Utf8Case cases[] = {
        {"", 0, 0, 0},   {"a", 1, 0, 1},  {"ab", 2, 1, 2}, {"é", 1, 0, 2},
        {"aé", 2, 1, 3}, {"€x", 2, 3, 4}, {"😀€", 2, 4, 7}, {"x😀y", 3, 5, 5},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(eng::Utf8Length(c.text), c.length);
        EXPECT_EQ(eng::Utf8LastCharStart(c.text), c.lastStart);
        EXPECT_EQ(eng::Utf8PrefixBytes(c.text, 2), c.firstTwoBytes);
    }
}

TEST(Utf8, CharBytesCoversTheContinuationBytes) {
    const std::string_view text = "a€😀";
    EXPECT_EQ(eng::Utf8CharBytes(text, 0), 1u);
    EXPECT_EQ(eng::Utf8CharBytes(text, 1), 3u);
    EXPECT_EQ(eng::Utf8CharBytes(text, 4), 4u);
    // A text cut inside a character ends with what is there.
    EXPECT_EQ(eng::Utf8CharBytes(text.substr(0, 3), 1), 2u);
}

}  // namespace
