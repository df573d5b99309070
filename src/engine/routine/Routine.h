#pragma once
// Timed routines: C++20 coroutines resumed once per frame by the scene's scheduler.
//
//   Routine Blink() { co_await WaitSeconds(0.5f); co_await NextFrame(); co_await *request; }
//
// g++ 12 destroys some temporaries inside a co_await expression twice, so every awaitable here has
// a user-provided constructor, and routines should take their parameters by value.
#if __has_include(<coroutine>)
#include <coroutine>
#else
// A standard library from before C++20's header (a browser toolchain's) has it as a technical
// specification, which the compiler takes in the same way.
#include <experimental/coroutine>
#endif
#include <functional>
#include <memory>
#include <utility>

namespace eng {

#if __has_include(<coroutine>)
namespace coro = std;
#else
namespace coro = std::experimental;
#endif

class RoutineScheduler;

// Something a routine can wait for, such as a web request.
class AsyncOperation {
  public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
};

struct Wait {
    enum class Kind { None, Frame, Seconds, Until };
    Kind kind = Kind::None;
    long long frame = 0;         // Frame: the frame on which it was asked for
    double until = 0;            // Seconds: game time at which it ends
    std::function<bool()> done;  // Until
};

class Routine final {
  public:
    struct promise_type {
        Wait wait;
        RoutineScheduler* scheduler = nullptr;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
        // Frames come from a pool of freed frames: routines start in the middle of play (a
        // pickup's effect, a fade), and a steady frame should not reach the heap for them.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }

  private:
    void Reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// co_await NextFrame(): resume on the next frame's routine tick.
struct NextFrame {
    NextFrame() {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// co_await WaitSeconds(s): resume on the first tick at which game time has advanced by s.
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// co_await WaitUntil(predicate): resume on the first tick at which the predicate holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// co_await *operation (or co_await Await(ptr)): resume on the first tick after it is done.
struct AwaitOperation {
    explicit AwaitOperation(std::shared_ptr<const AsyncOperation> op) : operation(std::move(op)) {}
    std::shared_ptr<const AsyncOperation> operation;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline AwaitOperation Await(std::shared_ptr<const AsyncOperation> op) {
    return AwaitOperation(std::move(op));
}

}  // namespace eng
