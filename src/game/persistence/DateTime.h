#pragma once
// The progress record's date-time: one 64-bit value, a tick count of 100 ns since
// 0001-01-01 00:00:00 in the low 62 bits and the kind in the top two. This is the layout the save
// stream carries, so the raw value is kept as is and written back unchanged.
#include <chrono>
#include <cstdint>
#include <optional>

namespace game {

struct CivilTime {
    int year = 1;  // 1 to 9999
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t subTicks = 0;  // 0 to 9'999'999, the part of a second below one second
    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

class DateTime final {
  public:
    // Kind 3 is a local time inside the hour that the change back from summer time repeats, in its
    // summer-time occurrence; the reference platform writes it, so it must survive a round trip.
    enum class Kind : uint8_t { Unspecified = 0, Utc = 1, Local = 2, LocalAmbiguousDst = 3 };

    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    // The minimum date-time: tick count 0, kind unspecified.
    constexpr DateTime() = default;
    // Throws std::out_of_range when ticks is outside 0 to kMaxTicks.
    DateTime(int64_t ticks, Kind kind);

    // Nothing when the tick count is out of range, as the reference platform refuses such values.
    static std::optional<DateTime> FromBinary(uint64_t raw);
    static std::optional<DateTime> FromCivil(const CivilTime& civil, Kind kind);
    // The local wall-clock reading of a moment, kind Local.
    static DateTime FromLocal(std::chrono::system_clock::time_point moment);
    // The current local date and time, as a save records it.
    static DateTime Now();

    constexpr uint64_t ToBinary() const { return raw_; }
    constexpr int64_t TickCount() const { return static_cast<int64_t>(raw_ & kTickMask); }
    constexpr Kind GetKind() const { return static_cast<Kind>(raw_ >> 62); }
    constexpr bool IsLocal() const { return (raw_ >> 63) != 0; }

    CivilTime ToCivil() const;
    // A UTC or unspecified time shown as the local wall clock reads it; local times unchanged.
    DateTime ToLocalTime() const;

    // Differences are taken on the tick counts alone; the kind takes no part.
    friend constexpr Ticks operator-(DateTime a, DateTime b) {
        return Ticks(a.TickCount() - b.TickCount());
    }
    // Equality compares the whole value, kind included, as the stream would.
    friend constexpr bool operator==(DateTime, DateTime) = default;

  private:
    static constexpr uint64_t kTickMask = (uint64_t{1} << 62) - 1;
    uint64_t raw_ = 0;
};

}  // namespace game
