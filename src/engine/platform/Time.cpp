/*
 * Reads the system's wall clock, lets a pin or a shift alter what the game sees, and tracks who is
 * holding play paused.
 */
#include "engine/platform/Time.h"

#include <algorithm>
#include <ctime>

namespace eng {

LocalDateTime Time::SystemNow() {
    LocalDateTime out;
    auto now = std::chrono::system_clock::now();
    out.unixMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    std::time_t secs = static_cast<std::time_t>(out.unixMicros / 1000000);
    std::tm local{};
    localtime_r(&secs, &local);
    out.utcOffsetSeconds = static_cast<int32_t>(local.tm_gmtoff);
    return out;
}

LocalDateTime Time::Now() const {
    LocalDateTime out = pinned_ ? pinnedAt_ : SystemNow();
    // The shift moves a pinned reading too.
    out.unixMicros += shiftMicros_;
    return out;
}

void Time::HoldPause(const void* by) {
    // Repeated holds by one holder count once, so one release ends them.
    if (std::find(pauseHolders_.begin(), pauseHolders_.end(), by) == pauseHolders_.end())
        pauseHolders_.push_back(by);
}

void Time::ReleasePause(const void* by) {
    std::erase(pauseHolders_, by);
}

}  // namespace eng
