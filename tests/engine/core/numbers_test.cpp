/*
 * Runs number conversions twice, through eng and through eng::portable, and requires equal results
 * for parsing text and for finding a float's shortest decimal. The inputs are chosen texts, the
 * limits of float, powers of two and random bit patterns. BitCast is checked separately against
 * known bit patterns.
 */
#include "engine/core/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// The fallback must give what the library gives wherever the library has the conversions: the
// save's text and the automation's numbers may not change with the platform.
TEST(Numbers, TheFallbackReadsTextAsTheLibraryDoes) {
    // Some entries separate the two types: 3.4028236e38 fits a double but is too large for a
    // float, and 4.9e-324 is about the smallest double yet vanishes as a float.
    const char* texts[] = {
        "0",        "-0",
        "1",        "1.5",
        "-2.25",    ".5",
        "5.",       "1e3",
        "1E-3",     "2.5e+2",
        "1e400",    "-1e400",
        "1e-400",   "1e-310",
        "1e-45",    "3.4028236e38",
        "inf",      "-Infinity",
        "nan",      "",
        "-",        "+1",
        " 1",       "1 ",
        "0x10",     "1e",
        "1e+",      "e5",
        ".",        "1.2.3",
        "12abc",    "1_000",
        "0.1",      "123456789012345678901234567890",
        "4.9e-324",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Both targets start at the same value, so if one parser writes its target on a failure
        // and the other leaves it alone, the comparison shows it.
        double d = -7, dp = -7;
        EXPECT_EQ(eng::ParseNumber(text, d), eng::portable::ParseNumber(text, dp));
        // NaN is unequal even to itself, so it can't be compared this way.
        if (!std::isnan(d)) {
            EXPECT_EQ(d, dp);
        }
        float f = -7, fp = -7;
        EXPECT_EQ(eng::ParseNumber(text, f), eng::portable::ParseNumber(text, fp));
        if (!std::isnan(f)) {
            EXPECT_EQ(f, fp);
        }
    }
}

TEST(Numbers, TheFallbacksShortestDecimalIsTheLibrarysForEveryKindOfFloat) {
    std::vector<float> values = {0.1f,
                                 -0.3f,
                                 1.0f / 3,
                                 100.0f,
                                 1e10f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 -std::numeric_limits<float>::max()};
    // From the smallest denormal, 2^-149, to the largest power of two a float holds, 2^127.
    for (int e = -149; e <= 127; ++e)  // powers of two, where the gaps below and above differ
        values.push_back(std::ldexp(1.0f, e));
    std::mt19937 random(7);
    for (int i = 0; i < 100000; ++i) {
        // Random bits, not random values, so all exponents turn up; infinities and NaNs are
        // dropped below. The fixed seed repeats the same floats in each run.
        const uint32_t bits = random();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isfinite(f))
            values.push_back(f);
    }
    for (float f : values)
        ASSERT_EQ(eng::ShortestDecimal(f), eng::portable::ShortestDecimal(f)) << f;
    // Widening 0.1f gives about 0.10000000149; the result must be the double nearest to the short
    // decimal instead.
    EXPECT_EQ(eng::ShortestDecimal(0.1f), 0.1);
}

TEST(Numbers, BitCastKeepsEveryBit) {
    EXPECT_EQ(eng::BitCast<uint32_t>(1.0f), 0x3f800000u);
    EXPECT_TRUE(std::isnan(eng::BitCast<float>(0xffc00000u)));
    // Compared as bits, since the NaN's payload is the point.
    EXPECT_EQ(eng::BitCast<uint32_t>(eng::BitCast<float>(0xffc00001u)), 0xffc00001u);
}

}  // namespace
