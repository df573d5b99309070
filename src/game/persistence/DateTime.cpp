/*
 * Converts between the packed tick count and calendar fields, and between UTC and the local wall
 * clock. Calendar work goes through std::chrono days counted from 1970, shifted by a fixed day
 * offset to the count from year 1. Local readings find the Unix second first, ask the C library
 * for the offset at that second, then add it to the ticks.
 */
#include "game/persistence/DateTime.h"

#include <ctime>
#include <stdexcept>

namespace game {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr int64_t kTicksPerDay = 86'400 * DateTime::kTicksPerSecond;

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kEpochDayOffset = DateTime::kUnixEpochTicks / kTicksPerDay;

// Division that rounds down, where C++ rounds toward zero. One tick before 1970 is -1 /
// 10'000'000, which must give second -1 and not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Seconds east of UTC that the local wall clock shows at the given Unix second.
int64_t LocalOffsetSeconds(std::time_t unixSeconds) {
    std::tm local{};
    if (localtime_r(&unixSeconds, &local) == nullptr)
        return 0;
    return local.tm_gmtoff;
}

// Keeps a shifted time inside what the constructor accepts: tick 0 seen five hours west of UTC
// would be -180'000'000'000 and becomes 0 instead of throwing.
int64_t Clamp(int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::kMaxTicks ? DateTime::kMaxTicks : ticks);
}

}  // namespace

DateTime::DateTime(int64_t ticks, Kind kind) {
    if (ticks < 0 || ticks > kMaxTicks)
        throw std::out_of_range("date-time tick count out of range");
    // kMaxTicks is below 2^62, so the count never reaches the kind bits.
    raw_ = static_cast<uint64_t>(ticks) | (static_cast<uint64_t>(kind) << 62);
}

std::optional<DateTime> DateTime::FromBinary(uint64_t raw) {
    if ((raw & kTickMask) > static_cast<uint64_t>(kMaxTicks))
        return std::nullopt;
    DateTime t;
    // Set directly so that ToBinary returns the very bits that came in.
    t.raw_ = raw;
    return t;
}

std::optional<DateTime> DateTime::FromCivil(const CivilTime& c, Kind kind) {
    if (c.year < 1 || c.year > 9999 || c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59 ||
        c.second < 0 || c.second > 59 || c.subTicks < 0 || c.subTicks >= kTicksPerSecond)
        return std::nullopt;
    std::chrono::year_month_day ymd{std::chrono::year(c.year),
                                    std::chrono::month(static_cast<unsigned>(c.month)),
                                    std::chrono::day(static_cast<unsigned>(c.day))};
    if (c.month < 1 || c.day < 1 || !ymd.ok())
        return std::nullopt;
    // For 1970-01-01 the chrono count is 0 and the sum is 719'162 days.
    int64_t day = sys_days(ymd).time_since_epoch().count() + kEpochDayOffset;
    int64_t seconds = ((day * 24 + c.hour) * 60 + c.minute) * 60 + c.second;
    return DateTime(seconds * kTicksPerSecond + c.subTicks, kind);
}

DateTime DateTime::FromLocal(std::chrono::system_clock::time_point moment) {
    auto sinceEpoch = std::chrono::duration_cast<Ticks>(moment.time_since_epoch()).count();
    int64_t unixSeconds = FloorDiv(sinceEpoch, kTicksPerSecond);
    int64_t offset = LocalOffsetSeconds(static_cast<std::time_t>(unixSeconds));
    return DateTime(Clamp(kUnixEpochTicks + sinceEpoch + offset * kTicksPerSecond), Kind::Local);
}

DateTime DateTime::Now() {
    return FromLocal(std::chrono::system_clock::now());
}

CivilTime DateTime::ToCivil() const {
    int64_t ticks = TickCount();
    int64_t day = ticks / kTicksPerDay;
    int64_t inDay = ticks % kTicksPerDay;
    std::chrono::year_month_day ymd{sys_days(days(day - kEpochDayOffset))};
    CivilTime c;
    c.year = static_cast<int>(ymd.year());
    c.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    c.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    int64_t seconds = inDay / kTicksPerSecond;
    c.subTicks = inDay % kTicksPerSecond;
    c.hour = static_cast<int>(seconds / 3600);
    // 47'109 seconds into the day is 785 whole minutes, and 785 % 60 leaves 5: the time is
    // 13:05:09.
    c.minute = static_cast<int>(seconds / 60 % 60);
    c.second = static_cast<int>(seconds % 60);
    return c;
}

DateTime DateTime::ToLocalTime() const {
    // The test covers kinds 2 and 3, so a repeated-hour time keeps its kind.
    if (IsLocal())
        return *this;
    int64_t unixSeconds = FloorDiv(TickCount() - kUnixEpochTicks, kTicksPerSecond);
    int64_t offset = LocalOffsetSeconds(static_cast<std::time_t>(unixSeconds));
    return DateTime(Clamp(TickCount() + offset * kTicksPerSecond), Kind::Local);
}

}  // namespace game
