#pragma once
// The progress record's clock: the engine's local wall clock (which automation may pin or shift)
// as ticks of 100 ns since year 1.
#include <cstdint>

#include "engine/platform/Time.h"
#include "game/persistence/DateTime.h"

namespace game {

inline DateTime LocalNow(const eng::Time& time) {
    const eng::LocalDateTime now = time.Now();
    const int64_t localMicros = now.unixMicros + int64_t{now.utcOffsetSeconds} * 1'000'000;
    return DateTime(DateTime::kUnixEpochTicks + localMicros * 10, DateTime::Kind::Local);
}

}  // namespace game
