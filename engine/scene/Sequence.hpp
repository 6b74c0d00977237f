#pragma once
// Sequence: a timed routine written as a C++20 coroutine.
//
//   Sequence Radar::Fire() {
//       for (;;) {
//           co_await wait_seconds(0.5f);   // scaled time
//           shoot();
//       }
//   }
//
// Rules (the scheduler in Scheduler.hpp enforces them):
// - Calling a sequence function only creates it, suspended; nothing runs yet.
// - Behaviour::start_sequence(seq) runs it at once up to its first wait and ties
//   it to that behaviour. Waits: wait_seconds (scaled time, so a time scale of 0
//   freezes them), next_frame, next_physics_step, wait_until(condition) (checked
//   every frame after the updates) and wait_for(other) (until that sequence has
//   ended; one never started, or stopped for good, keeps it waiting).
// - Behaviour::stop_sequence(seq) pauses it; starting the same handle again
//   resumes it at once from where it stopped (a paused wait is not finished).
//   Stopping a handle never started or already ended does nothing.
// - Starting a handle that is already running does nothing but log a warning.
//   Behaviour::add_sequence_runner(seq) asks for a second runner: each runner
//   resumes the one routine when its own wait ends. Stopping stops all runners.
// - Switching the behaviour's object off, or destroying it, stops its sequences.
// - Handles are shared: copies name the same routine, and the routine's frame
//   lives while a handle or a runner holds it.
// - named("Patrol") gives the routine a name, shown in log lines about it and
//   in scene dumps of its behaviour.
//
// A paused coroutine frame cannot be saved, so keep lasting state in fields.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Sequence {
  public:
    enum class WaitKind { Frame, Seconds, PhysicsStep, Until };
    struct Wait {
        Wait(WaitKind kind = WaitKind::Frame, float seconds = 0,
             std::function<bool()> condition = {})
            : kind(kind), seconds(seconds), condition(std::move(condition)) {}
        WaitKind kind;
        float seconds;
        std::function<bool()> condition; // for Until
    };

    struct promise_type {
        Wait wait;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Per-frame code does not throw; a throw from a sequence is a bug.
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    // The shared routine behind every copy of a handle.
    struct State {
        explicit State(Handle h) : handle(h) {}
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        ~State() { handle.destroy(); }

        Handle handle;
        int runners = 0;
        bool executing = false;
        std::string name;
        std::string shown_name() const { return name.empty() ? "(unnamed)" : name; }
    };

    Sequence() = default;

    bool valid() const { return state_ != nullptr; }
    bool done() const { return state_ && state_->handle.done(); }
    bool running() const { return state_ && state_->runners > 0; }
    bool operator==(const Sequence& other) const { return state_ == other.state_; }

    Sequence& named(std::string name) {
        if (state_) state_->name = std::move(name);
        return *this;
    }
    // The name given, or "(unnamed)".
    std::string name() const { return state_ ? state_->shown_name() : "(unnamed)"; }

    const std::shared_ptr<State>& state() const { return state_; }

  private:
    explicit Sequence(Handle handle) : state_(std::make_shared<State>(handle)) {}

    std::shared_ptr<State> state_;
};

struct SequenceWait {
    Sequence::Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept { handle.promise().wait = wait; }
    void await_resume() const noexcept {}
};

inline SequenceWait wait_seconds(float seconds) {
    return {{Sequence::WaitKind::Seconds, seconds}};
}
inline SequenceWait next_frame() {
    return {{Sequence::WaitKind::Frame, 0}};
}
inline SequenceWait next_physics_step() {
    return {{Sequence::WaitKind::PhysicsStep, 0}};
}
inline SequenceWait wait_until(std::function<bool()> condition) {
    return {{Sequence::WaitKind::Until, 0, std::move(condition)}};
}
inline SequenceWait wait_for(const Sequence& other) {
    return wait_until([state = other.state()] { return !state || state->handle.done(); });
}

} // namespace engine
