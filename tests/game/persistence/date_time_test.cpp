/*
 * Checks DateTime from its stored form outward: a 64-bit value with the tick count in the low 62
 * bits and the kind in the top two, then conversion to and from civil dates, then local readings.
 * Tick counts and civil dates are compared with fixed expected values as well as converted back,
 * so two matching errors cannot cancel out. Tests of local time change the TZ variable of the
 * whole process through ScopedTimeZone, so they must not run beside other threads that read local
 * time.
 */
#include "game/persistence/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

#include "game/persistence/Data.h"

namespace game {
namespace {

using K = DateTime::Kind;

// Runs a test body under a given time zone and puts the previous one back.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* tz) {
        // The old value is copied before setenv, which may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    // Running in the destructor, this also restores the zone when an ASSERT leaves the test early.
    // The second tzset is needed for the C library to take up the restored value.
    ~ScopedTimeZone() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

  private:
    // Empty means TZ was not set at all, which is restored by unsetting it and differs from an
    // empty string.
    std::optional<std::string> old_;
};

std::chrono::system_clock::time_point UnixTime(int64_t seconds, int64_t ticks = 0) {
    // A tick is 100 ns, so 1'234'567 ticks add 0.1234567 seconds. The cast is explicit because the
    // system clock's unit may be coarser than a tick.
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds)) +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(DateTime::Ticks(ticks));
}

TEST(DateTime, FreshRecordHoldsTheMinimumDateTime) {
    DateTime t = Data().ReturnLastTime();
    EXPECT_EQ(t.ToBinary(), 0u);
    EXPECT_EQ(t.GetKind(), K::Unspecified);
}

TEST(DateTime, KindOccupiesTheTopTwoBits) {
    const int64_t ticks = 638'462'979'123'456'789;
    for (auto [kind, top] : {std::pair{K::Unspecified, 0ull}, std::pair{K::Utc, 1ull},
                             std::pair{K::Local, 2ull}, std::pair{K::LocalAmbiguousDst, 3ull}}) {
        DateTime t(ticks, kind);
        // The kind must not disturb the ticks: Utc, for example, sets bit 62 and leaves the lower
        // bits as they were.
        EXPECT_EQ(t.ToBinary(), static_cast<uint64_t>(ticks) | (top << 62));
        EXPECT_EQ(DateTime::FromBinary(t.ToBinary()), t);
        EXPECT_EQ(t.IsLocal(), top >= 2);
    }
}

TEST(DateTime, TickCountsBeyondTheYear9999AreRefused) {
    for (uint64_t top : {0ull, 1ull, 2ull, 3ull}) {
        // The limit applies to the ticks after the kind is masked off, so it is tried with each of
        // the four kinds: the largest count passes, one more fails, and so does a field with all
        // 62 bits set.
        EXPECT_TRUE(DateTime::FromBinary(uint64_t{DateTime::kMaxTicks} | (top << 62)));
        EXPECT_FALSE(DateTime::FromBinary(uint64_t{DateTime::kMaxTicks + 1} | (top << 62)));
        EXPECT_FALSE(DateTime::FromBinary(((uint64_t{1} << 62) - 1) | (top << 62)));
    }
    // Where FromBinary returns an empty result for bad stored data, the constructor throws.
    EXPECT_THROW(DateTime(-1, K::Utc), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::kMaxTicks + 1, K::Utc), std::out_of_range);
}

// Tick counts as the reference platform computes them for these dates.
TEST(DateTime, CivilDatesMatchTheReferenceTickCounts) {
    struct Case {
        CivilTime civil;
        int64_t ticks;
    };
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0, 0}, 0},
        {{1600, 3, 1, 5, 6, 7, 0}, 504'647'031'670'000'000},
        {{1970, 1, 1, 0, 0, 0, 0}, DateTime::kUnixEpochTicks},
        {{2000, 2, 29, 0, 0, 0, 0}, 630'873'792'000'000'000},
        {{2024, 3, 17, 18, 45, 12, 3'456'789}, 638'462'979'123'456'789},
        {{9999, 12, 31, 23, 59, 59, 9'999'999}, DateTime::kMaxTicks},
    };
    for (const auto& c : cases) {
        auto t = DateTime::FromCivil(c.civil, K::Local);
        ASSERT_TRUE(t.has_value()) << c.ticks;
        EXPECT_EQ(t->TickCount(), c.ticks);
        // The way back must give the same fields, including 1 March 1600 and 29 February 2000,
        // which depend on centuries divisible by 400 being leap years.
        EXPECT_EQ(t->ToCivil(), c.civil);
    }
}

TEST(DateTime, ImpossibleCivilDatesAreRefused) {
    // Each row breaks one rule. 1900 is divisible by 100 but not by 400 and so has no 29 February;
    // hour 24, second 60 and 10'000'000 ticks lie just past their ranges.
    const CivilTime bad[] = {
        {2023, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0, 0}, {2024, 0, 1, 0, 0, 0, 0},  {2024, 1, 0, 0, 0, 0, 0},
        {0, 12, 31, 0, 0, 0, 0},   {10000, 1, 1, 0, 0, 0, 0}, {2024, 1, 1, 24, 0, 0, 0},
        {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, 10'000'000},
    };
    for (const auto& c : bad)
        EXPECT_FALSE(DateTime::FromCivil(c, K::Utc)) << c.year << "-" << c.month << "-" << c.day;
}

TEST(DateTime, DifferencesIgnoreTheKind) {
    DateTime a(5'000, K::Local), b(2'000, K::Utc), c(5'000, K::Unspecified);
    EXPECT_EQ((a - b).count(), 3'000);
    EXPECT_EQ((b - a).count(), -3'000);
    EXPECT_EQ((a - c).count(), 0);
    // Subtraction looks at ticks alone, but equality includes the kind: these two differ by zero
    // and are still unequal.
    EXPECT_NE(a, c);
}

TEST(DateTime, LocalReadingsFollowTheTimeZone) {
    struct Case {
        const char* tz;
        int64_t unixSeconds;
        CivilTime local;
    };
    // 1698539400 is 2023-10-29 00:30 UTC, 1719835200 is 2024-07-01 12:00 UTC.
    const Case cases[] = {
        {"UTC", 1'698'539'400, {2023, 10, 29, 0, 30, 0, 1'234'567}},
        {"Europe/Berlin", 1'698'539'400, {2023, 10, 29, 2, 30, 0, 1'234'567}},
        {"Europe/Berlin", 1'698'539'400 + 3600, {2023, 10, 29, 2, 30, 0, 1'234'567}},
        {"Europe/Berlin", 1'719'835'200, {2024, 7, 1, 14, 0, 0, 1'234'567}},
        {"America/New_York", 1'719'835'200, {2024, 7, 1, 8, 0, 0, 1'234'567}},
    };
    for (const auto& c : cases) {
        ScopedTimeZone zone(c.tz);
        DateTime local = DateTime::FromLocal(UnixTime(c.unixSeconds, 1'234'567));
        // The kind is plain Local even in Berlin's repeated hour. Both instants, one hour apart,
        // read 02:30 and give equal values, so the original instant cannot be recovered from them.
        EXPECT_EQ(local.GetKind(), K::Local);
        EXPECT_EQ(local.ToCivil(), c.local) << c.tz << " " << c.unixSeconds;

        DateTime utc(
            DateTime::kUnixEpochTicks + c.unixSeconds * DateTime::kTicksPerSecond + 1'234'567,
            K::Utc);
        // The same instant, reached from UTC ticks instead of the system clock, must give the same
        // local reading. A value that is already local is returned unchanged, not shifted a second
        // time.
        EXPECT_EQ(utc.ToLocalTime(), local) << c.tz;
        EXPECT_EQ(local.ToLocalTime(), local);
    }
}

TEST(DateTime, NowIsALocalTimeNearTheSystemClock) {
    // A zone without clock changes keeps the two readings comparable; a change between them could
    // make the difference negative or an hour too large.
    ScopedTimeZone zone("UTC");
    auto before = DateTime::FromLocal(std::chrono::system_clock::now());
    DateTime now = DateTime::Now();
    EXPECT_EQ(now.GetKind(), K::Local);
    EXPECT_GE((now - before).count(), 0);
    EXPECT_LT((now - before).count(), 60 * DateTime::kTicksPerSecond);
}

}  // namespace
}  // namespace game
