#pragma once
// Owns every running routine of a scene and resumes them once per frame.
//
// A routine is bound to a scene object: at every tick, before anything else, a routine whose object
// is destroyed or inactive ends for good (its frame is destroyed), even if the object comes back.
// Stopping only marks, so a routine may stop itself or its siblings while it runs.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"

namespace eng {

// What the scheduler needs to know of the clock and of a routine's object.
struct RoutineClock {
    std::function<double()> gameTime;
    std::function<long long()> frameCount;
};

class RoutineScheduler final {
  public:
    // Decides whether a routine's object still lets it run.
    using Binding = std::function<bool()>;

    explicit RoutineScheduler(RoutineClock clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; it is ticked from the next frame on.
    // Returns an id usable with Stop().
    int Start(Routine routine, Binding alive, const void* owner, std::string_view name = {});
    // All routines of a name; with an owner, only that owner's.
    void StopNamed(std::string_view name, const void* owner = nullptr);
    void StopOwned(const void* owner);
    void Stop(int id);
    void StopAll();

    void Tick();
    size_t Count() const;
    bool IsRunning(int id) const;

    double Now() const { return clock_.gameTime(); }
    long long Frame() const { return clock_.frameCount(); }

  private:
    struct Entry {
        int id = 0;
        Routine::Handle handle;
        Binding alive;
        const void* owner = nullptr;
        std::string_view name;  // interned: starting a named routine copies no text
        bool stopped = false;
        bool started = true;  // false while it runs inside the tick that started it
        long long startFrame = 0;
    };
    bool Ready(const Entry& e) const;
    void Resume(Entry& e);
    void Compact();

    RoutineClock clock_;
    static constexpr size_t kReservedEntries = 128;
    std::vector<Entry> entries_;
    int nextId_ = 1;
    int tickDepth_ = 0;
};

}  // namespace eng
