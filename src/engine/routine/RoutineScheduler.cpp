#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <array>
#include <deque>

namespace eng {

namespace {
// Every routine name used on this thread, kept for good: a game has a few dozen, and each start
// then refers to its one copy. The copies go into a fixed block first, so that a name first used
// in the middle of play (a death's routine) allocates nothing; a game with more names than fit
// keeps the rest on the heap.
std::string_view Intern(std::string_view name) {
    if (name.empty())
        return {};
    struct Names {
        std::array<std::string_view, 256> inBlock;
        size_t count = 0;
        std::array<char, 8192> block;
        size_t used = 0;
        std::deque<std::string> overflow;
    };
    thread_local Names names;
    for (size_t i = 0; i < names.count; ++i)
        if (names.inBlock[i] == name)
            return names.inBlock[i];
    for (const std::string& known : names.overflow)
        if (known == name)
            return known;
    if (names.count < names.inBlock.size() && name.size() <= names.block.size() - names.used) {
        char* copy = names.block.data() + names.used;
        std::copy(name.begin(), name.end(), copy);
        names.used += name.size();
        return names.inBlock[names.count++] = std::string_view(copy, name.size());
    }
    return names.overflow.emplace_back(name);
}
}  // namespace

RoutineScheduler::RoutineScheduler(RoutineClock clock) : clock_(std::move(clock)) {
    // Room for the routines of a busy scene, so that starting one in play allocates nothing.
    entries_.reserve(kReservedEntries);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.handle)
            e.handle.destroy();
}

int RoutineScheduler::Start(Routine routine, Binding alive, const void* owner,
                            std::string_view name) {
    Routine::Handle h = routine.Release();
    if (!h)
        return 0;
    h.promise().scheduler = this;
    Entry e;
    e.id = nextId_++;
    e.handle = h;
    e.alive = std::move(alive);
    e.owner = owner;
    e.name = Intern(name);
    e.startFrame = Frame();
    int id = e.id;
    entries_.push_back(std::move(e));
    // Run up to the first wait now. The entry may move while it runs (the routine can start
    // others), so look it up by id afterwards.
    ++tickDepth_;
    h.resume();
    --tickDepth_;
    if (h.done()) {
        for (auto& entry : entries_)
            if (entry.id == id)
                entry.stopped = true;
    }
    if (tickDepth_ == 0)
        Compact();
    return id;
}

void RoutineScheduler::StopNamed(std::string_view name, const void* owner) {
    for (auto& e : entries_)
        if (!e.name.empty() && e.name == name && (!owner || e.owner == owner))
            e.stopped = true;
}

void RoutineScheduler::StopOwned(const void* owner) {
    for (auto& e : entries_)
        if (e.owner == owner)
            e.stopped = true;
}

void RoutineScheduler::Stop(int id) {
    for (auto& e : entries_)
        if (e.id == id)
            e.stopped = true;
}

void RoutineScheduler::StopAll() {
    for (auto& e : entries_)
        e.stopped = true;
}

bool RoutineScheduler::Ready(const Entry& e) const {
    const Wait& w = e.handle.promise().wait;
    switch (w.kind) {
        case Wait::Kind::None:
            return true;
        case Wait::Kind::Frame:
            return Frame() > w.frame;
        case Wait::Kind::Seconds:
            return Now() >= w.until;
        case Wait::Kind::Until:
            return !w.done || w.done();
    }
    return true;
}

void RoutineScheduler::Resume(Entry& e) {
    Routine::Handle h = e.handle;
    h.resume();
    if (h.done()) {
        // The entry may have moved; find it again by handle.
        for (auto& entry : entries_)
            if (entry.handle == h)
                entry.stopped = true;
    }
}

void RoutineScheduler::Tick() {
    ++tickDepth_;
    // Only routines that existed before this tick; those started during it already ran.
    const size_t count = entries_.size();
    const long long frame = Frame();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped || entries_[i].startFrame == frame)
            continue;
        if (entries_[i].alive && !entries_[i].alive()) {
            entries_[i].stopped = true;
            continue;
        }
        if (!Ready(entries_[i]))
            continue;
        Resume(entries_[i]);
    }
    --tickDepth_;
    Compact();
}

void RoutineScheduler::Compact() {
    if (tickDepth_ != 0)
        return;
    // In place, keeping the order (stable_partition would take a temporary buffer each time).
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.stopped) {
            if (e.handle)
                e.handle.destroy();
            e.handle = {};
            continue;
        }
        if (kept != i)
            entries_[kept] = std::move(e);
        ++kept;
    }
    entries_.erase(entries_.begin() + static_cast<long>(kept), entries_.end());
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

bool RoutineScheduler::IsRunning(int id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const Entry& e) { return e.id == id && !e.stopped; });
}

}  // namespace eng
