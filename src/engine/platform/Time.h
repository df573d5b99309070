#pragma once
// The frame clock. The frame loop writes it; components read it.
#include <chrono>
#include <cstdint>
#include <vector>

namespace eng {

// A local wall-clock reading: seconds since the Unix epoch (UTC) and the local offset from UTC.
struct LocalDateTime {
    int64_t unixMicros = 0;
    int32_t utcOffsetSeconds = 0;
};

class Time final {
  public:
    static constexpr float kFixedStep = 0.02f;  // one physics step: physics runs at 50 Hz

    float deltaTime = 0;          // seconds of game time this frame (clamped)
    float unscaledDeltaTime = 0;  // this frame's seconds, paused or not (clamped): for the UI
    double time = 0;              // game time since start
    double sceneLoadTime = 0;     // game time at which the current scene was loaded
    long long frameCount = 0;     // frames begun since start
    // The player paused the game: game time stands still, physics does not step, routines do not
    // resume, and only components that update while paused (the pause screen, the interface, the
    // sound) get per-frame calls.
    bool gamePaused = false;

    float TimeSinceLevelLoad() const { return static_cast<float>(time - sceneLoadTime); }

    // The local date and time. Automation may pin it (for deterministic runs) or shift it.
    LocalDateTime Now() const;
    void PinClock(LocalDateTime at) {
        pinned_ = true;
        pinnedAt_ = at;
    }
    void ShiftClock(int64_t micros) { shiftMicros_ += micros; }
    // The system's reading, pinned or not.
    static LocalDateTime SystemNow();

    // Play stops while anything holds the pause (an advertisement on screen): the frame loop runs
    // no frame of the scene and the sound is held. Each holder releases its own hold.
    void HoldPause(const void* by);
    void ReleasePause(const void* by);
    bool paused() const { return !pauseHolders_.empty(); }

  private:
    bool pinned_ = false;
    LocalDateTime pinnedAt_{};
    int64_t shiftMicros_ = 0;
    std::vector<const void*> pauseHolders_;
};

}  // namespace eng
