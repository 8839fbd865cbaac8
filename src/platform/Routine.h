// Timed routines as C++20 coroutines. A routine records what it waits for and the scene's
// scheduler resumes it between frames. Awaitables stay trivially destructible (g++ 12 destroys
// temporaries in a co_await operand twice), so a predicate is referenced, never stored.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/Time.h"

namespace platform {

struct RoutineWait {
    enum class Kind { NONE, FRAME, GAME_SECONDS, REAL_SECONDS, UNTIL, ROUTINE };
    Kind kind = Kind::NONE;
    double until = 0;
    const void* predicateObject = nullptr;
    bool (*predicate)(const void*) = nullptr;
    std::uint64_t routineId = 0;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

// Identifies a started routine; 0 is "none".
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Resumes in the first frame after at least `seconds` of game time have passed.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::GAME_SECONDS, Time::time() + seconds};
    }
    void await_resume() const noexcept {}
};

// As WaitForSeconds, on real time: it goes on while the game is paused.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::REAL_SECONDS, Time::unscaledTime() + seconds};
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::FRAME};
    }
    void await_resume() const noexcept {}
};

// Resumes once the predicate holds; tested once per frame. The predicate must outlive the
// wait: a lambda in a named local of the routine, or one written in the operand.
struct WaitUntil {
    const void* object;
    bool (*call)(const void*);
    template <class F>
    WaitUntil(const F& f)
        : object(&f),
          call([](const void* p) { return static_cast<bool>((*static_cast<const F*>(p))()); }) {}
    bool await_ready() const noexcept { return call(object); }
    void await_suspend(Routine::Handle h) const noexcept {
        RoutineWait w;
        w.kind = RoutineWait::Kind::UNTIL;
        w.predicateObject = object;
        w.predicate = call;
        h.promise().wait = w;
    }
    void await_resume() const noexcept {}
};

// Resumes once another routine has finished or was stopped.
struct WaitRoutine {
    RoutineHandle routine;
    bool await_ready() const noexcept { return routine.id == 0; }
    void await_suspend(Routine::Handle h) const noexcept {
        RoutineWait w;
        w.kind = RoutineWait::Kind::ROUTINE;
        w.routineId = routine.id;
        h.promise().wait = w;
    }
    void await_resume() const noexcept {}
};

}  // namespace platform
