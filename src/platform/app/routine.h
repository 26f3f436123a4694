#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

struct RoutineTask;

// What a routine can wait for. Every wait lasts at least until the next frame.
struct NextFrame {};
struct WaitForSeconds {
    float seconds;  // scaled time
};
struct WaitForSecondsRealtime {
    float seconds;  // unscaled time
};
struct WaitUntil {
    std::function<bool()> condition;  // checked once per frame
};

// A routine that waits across frames, written as a C++ coroutine:
//
//     Routine Boot() {
//         co_await WaitForSeconds{0.89f};
//         co_await LoadServices();   // a nested routine runs to its end first
//     }
//
// Routines run when started by Routines::Start, from their beginning to their first wait.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // The wait a suspended routine is in; the scheduler arms it (fixes the deadline and the
    // earliest frame) right after the routine suspended.
    struct Wait {
        enum class Kind { None, NextFrame, Seconds, Realtime, Until } kind = Kind::None;
        float seconds = 0.0f;
        std::function<bool()> condition;
        bool armed = false;
        float until = 0.0f;
        int afterFrame = 0;
    };

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForSeconds wait);
        std::suspend_always await_transform(WaitForSecondsRealtime wait);
        std::suspend_always await_transform(WaitUntil wait);
        Routine&& await_transform(Routine&& nested) { return std::move(nested); }

        Wait wait;
        RoutineTask* task = nullptr;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr error;
    };

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine from another runs it as a nested step.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume();

private:
    Handle _handle;
};

}  // namespace platform
