#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

// Multi-step routines written as C++20 coroutines and run by a Sequencer, one step per wait:
//
//   Routine PreGame(Screen& screen) {
//       screen.LockInput();
//       co_await Until([&] { return !screen.isPlayingTutorial; });
//       co_await Wait(0.5);
//       co_await AddFiveMoves(screen);  // another Routine, run as a step of this one
//       screen.UnlockInput();
//   }
//
// A routine only runs inside a Sequencer (Sequencer::Start) or when awaited by one that does.
// Pass what it needs as parameters: a coroutine lambda's captures die with the lambda object.
namespace cf::sequence {

namespace detail {

enum class WaitKind { None, Seconds, NextFrame, Until };

// What the innermost running routine of one task asked to wait for, read by the Sequencer after
// every step. Shared by a routine and the routines it awaits.
struct RoutineState {
    WaitKind wait = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> until;
    std::coroutine_handle<> resume;
};

}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(
                std::coroutine_handle<promise_type> self) noexcept {
                const std::coroutine_handle<> next = self.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // Kept for the awaiting routine, or reported by the Sequencer for a top-level one.
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) {
                handle_.destroy();
            }
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) {
            handle_.destroy();
        }
    }

    // Awaiting a routine runs it to its end as a step of the awaiting one; its exception, if any,
    // comes out of the co_await.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept {
        handle_.promise().state = caller.promise().state;
        handle_.promise().continuation = caller;
        return handle_;
    }
    void await_resume() const {
        if (handle_ && handle_.promise().error) {
            std::rethrow_exception(handle_.promise().error);
        }
    }

    // For the Sequencer, which takes over the frame.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
};

namespace detail {

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> until;

    bool await_ready() const { return kind == WaitKind::Until && until(); }
    void await_suspend(Routine::Handle self) {
        RoutineState& state = *self.promise().state;
        state.wait = kind;
        state.seconds = seconds;
        state.until = std::move(until);
        state.resume = self;
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

// Resumes `seconds` later on the routine's clock; 0 or less waits for the next Update.
inline detail::WaitAwaiter Wait(double seconds) {
    return {detail::WaitKind::Seconds, seconds, {}};
}
// Goes on at once if the condition holds, else checks it once per Update.
inline detail::WaitAwaiter Until(std::function<bool()> condition) {
    return {detail::WaitKind::Until, 0.0, std::move(condition)};
}
// Resumes in the next Update.
inline detail::WaitAwaiter NextFrame() {
    return {detail::WaitKind::NextFrame, 0.0, {}};
}

}  // namespace cf::sequence
