#include "engine/routine/Routine.h"

#include <array>
#include <new>
#include <vector>

#include "engine/routine/RoutineScheduler.h"

namespace eng {

namespace {

// Coroutine frames by size class, carved from slabs and kept for reuse: frames are taken and
// given back on the thread that runs the scenes, and the slabs go back to the heap when that
// thread ends. The small classes get a slab up front, so that routines started in play (a
// pickup's effect, a fade) find a frame waiting. Larger frames use the heap directly.
class FramePool final {
  public:
    static constexpr std::size_t kGrain = 64;
    static constexpr std::size_t kClasses = 32;      // up to 2 KiB
    static constexpr std::size_t kWarmClasses = 16;  // up to 1 KiB
    static constexpr std::size_t kSlabFrames = 8;

    FramePool() {
        for (std::size_t c = 0; c < kWarmClasses; ++c)
            Grow(c);
    }
    ~FramePool() {
        for (void* slab : slabs_)
            ::operator delete(slab);
    }
    FramePool(const FramePool&) = delete;
    FramePool& operator=(const FramePool&) = delete;

    void* Take(std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses)
            return ::operator new(size);
        if (free_[c].empty())
            Grow(c);
        void* frame = free_[c].back();
        free_[c].pop_back();
        return frame;
    }
    void Give(void* frame, std::size_t size) noexcept {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses) {
            ::operator delete(frame);
            return;
        }
        free_[c].push_back(frame);  // within capacity: the list has held this frame before
    }

  private:
    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }
    void Grow(std::size_t c) {
        const std::size_t frameSize = (c + 1) * kGrain;
        slabs_.reserve(slabs_.size() + 1);
        auto* slab = static_cast<char*>(::operator new(frameSize* kSlabFrames));
        slabs_.push_back(slab);
        owned_[c] += kSlabFrames;
        free_[c].reserve(owned_[c]);
        for (std::size_t i = 0; i < kSlabFrames; ++i)
            free_[c].push_back(slab + i * frameSize);
    }

    std::array<std::vector<void*>, kClasses> free_;
    std::array<std::size_t, kClasses> owned_{};
    std::vector<void*> slabs_;
};

FramePool& Pool() {
    thread_local FramePool pool;
    return pool;
}

}  // namespace

// Address-sanitised builds take every frame from the heap, so that a frame used after it was
// destroyed (a compiler fault worth catching) is reported instead of hidden by the pool.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooledFrames = false;
#else
constexpr bool kPooledFrames = true;
#endif

void* Routine::promise_type::operator new(std::size_t size) {
    return kPooledFrames ? Pool().Take(size) : ::operator new(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (kPooledFrames)
        Pool().Give(frame, size);
    else
        ::operator delete(frame);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Wait{};
    p.wait.kind = Wait::Kind::Frame;
    p.wait.frame = p.scheduler ? p.scheduler->Frame() : 0;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Wait{};
    p.wait.kind = Wait::Kind::Seconds;
    p.wait.until = (p.scheduler ? p.scheduler->Now() : 0.0) + static_cast<double>(seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = Wait{};
    p.wait.kind = Wait::Kind::Until;
    p.wait.done = std::move(predicate);
}

void AwaitOperation::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Wait{};
    p.wait.kind = Wait::Kind::Until;
    p.wait.done = [op = operation] { return !op || op->IsDone(); };
}

}  // namespace eng
