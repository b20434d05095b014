#pragma once
// Frame routines: C++20 coroutines that wait for the next frame, the end of the
// frame, some scaled seconds or a condition, hosted by a component:
//   Routine Blink(Node* node) {
//       for (;;) { node->SetActive(!node->ActiveSelf()); co_await Seconds{0.5f}; }
//   }
//   RoutineHandle handle = component->StartRoutine(Blink(node));
// A routine runs synchronously up to its first wait. It ends when it returns,
// when stopped by handle, or when its host is destroyed or its node deactivated.
#include <coroutine>
#include <cstdint>
#include <exception>

#include "engine/core/InlineFunction.h"
#include "engine/core/SlotTable.h"

namespace Engine {

enum class RoutineWait { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until };

// A waiting routine's condition, asked every frame: two words of captures held
// in place (a couple of references, a handle), so waiting never allocates.
// A condition over more state binds a member function of its holder.
using RoutineCondition = InlineFunction<bool(), 2>;

class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        float seconds = 0;       // for Seconds and RealSeconds: how long, from when the wait began
        RoutineCondition until;  // for Until
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over (to the scheduler).
    Handle Release() {
        Handle handle = _handle;
        _handle = nullptr;
        return handle;
    }
    bool Done() const { return !_handle || _handle.done(); }

private:
    Handle _handle = nullptr;
};

// Identifies a started routine by slot and generation, like an object handle:
// once the routine ends its slot may serve another routine, under a new
// generation, and this handle reads as ended. A default handle names none.
struct RoutineHandle : SlotHandle {
    // True while the routine has neither finished nor been stopped.
    bool IsRunning() const;
};

namespace detail {
template <RoutineWait Kind>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept { handle.promise().wait = Kind; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the routine step of the next frame.
struct NextFrame : detail::SimpleWait<RoutineWait::NextFrame> {};
// Resumes at the end of this frame, after rendering.
struct EndOfFrame : detail::SimpleWait<RoutineWait::EndOfFrame> {};

// Resumes in the routine step of the first frame by which this many scaled
// seconds have passed (never in the frame the wait began).
struct Seconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().wait = RoutineWait::Seconds;
        handle.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// The same in unscaled seconds (time scale 0 does not stop it).
struct RealSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().wait = RoutineWait::RealSeconds;
        handle.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// Checked in the routine step of each frame (and not at once); resumes when true.
struct Until {
    RoutineCondition condition;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle handle) {
        handle.promise().wait = RoutineWait::Until;
        handle.promise().until = std::move(condition);
    }
    void await_resume() const noexcept {}
};

// Waits for another started routine to end.
struct WaitFor {
    RoutineHandle routine;
    bool await_ready() const { return !routine.IsRunning(); }
    void await_suspend(Routine::Handle handle) {
        handle.promise().wait = RoutineWait::Until;
        RoutineHandle watched = routine;
        handle.promise().until = [watched] { return !watched.IsRunning(); };
    }
    void await_resume() const noexcept {}
};

}  // namespace Engine
