/*
 * Keeps two lists for one world: runners, which resume coroutine routines when their waits end,
 * and delayed calls. A runner is resumed as soon as it is started; after that the frame and step
 * passes walk the list, ask due() about each runner and hand the ready ones to resume(), which
 * stores the wait the routine asks for next. Stopping or cancelling only marks an entry. Marked
 * runners are erased when busy_ is back at 0, and marked calls at the end of run_due_invokes, so
 * indices hold while game code runs.
 */
#include "engine/scene/Scheduler.hpp"

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Clock.hpp"
#include "engine/scene/Object.hpp"

#include <algorithm>

namespace engine {

namespace {
// Frame times are sums of 32-bit deltas; a wait of 0.1 s at 0.02 s a frame must
// end on the fifth frame, not the sixth.
constexpr double time_tolerance = 1e-4;
} // namespace

void Scheduler::start(Behaviour& owner, const Sequence& sequence) {
    const auto& state = sequence.state();
    if (!state || state->handle.done()) return;
    if (!owner.object().active_in_hierarchy()) return;
    runners_.push_back(Runner{state, &owner});
    ++state->runners;
    if (state->executing) {
        // Started from inside itself: it cannot be resumed re-entrantly, so this runner waits a
        // frame.
        wait_for(runners_.back(), {Sequence::WaitKind::Frame, 0});
        return;
    }
    // The routine may end during this first run. Its runner is then only marked, because resume()
    // still counts as busy, and the drop_stopped() below erases it.
    resume(runners_.size() - 1);
    drop_stopped();
}

// Runners are addressed by index, so none is erased while a routine runs
// (busy_); the routine may start, stop or add runners meanwhile.
void Scheduler::resume(std::size_t index) {
    // This copy stays usable if the routine starts other runners and the vector reallocates.
    std::shared_ptr<Sequence::State> state = runners_[index].sequence;
    if (state->executing) return;
    ++busy_;
    state->executing = true;
    state->handle.resume();
    state->executing = false;

    Runner& runner = runners_[index]; // the vector may have grown meanwhile
    if (state->handle.done()) {
        // An ended routine takes all its runners with it, including those still waiting. busy_ is
        // at least 1 here, so nothing is erased under the caller's loop.
        stop_where([&](const Runner& r) { return r.sequence == state; });
    } else if (!runner.stopped) {
        // Only the runner that did the resuming takes the new wait; other runners of the same
        // routine keep theirs.
        wait_for(runner, state->handle.promise().wait);
    }
    --busy_;
}

// Sets all three wake marks whatever the kind, and due() reads the ones it needs. A 0.5 s wait
// begun at time 2.0 in frame 40 gets wake_time 2.5 and wake_frame 41.
void Scheduler::wait_for(Runner& runner, Sequence::Wait wait) {
    runner.kind = wait.kind;
    runner.condition = std::move(wait.condition);
    runner.wake_time = clock_.time_precise() + wait.seconds;
    runner.wake_frame = clock_.frame_count() + 1;
    runner.wake_step = clock_.step_count() + 1;
}

bool Scheduler::due(const Runner& runner) const {
    switch (runner.kind) {
    case Sequence::WaitKind::Frame:
        return clock_.frame_count() >= runner.wake_frame;
    case Sequence::WaitKind::Seconds:
        // The frame test makes even a wait of 0 seconds last until the next frame.
        return clock_.frame_count() >= runner.wake_frame &&
               clock_.time_precise() + time_tolerance >= runner.wake_time;
    case Sequence::WaitKind::PhysicsStep:
        return clock_.step_count() >= runner.wake_step;
    case Sequence::WaitKind::Until:
        // The frame test comes first, so the condition is not called in the frame that began the
        // wait. An empty condition is never due.
        return clock_.frame_count() >= runner.wake_frame && runner.condition &&
               runner.condition();
    }
    return false;
}

void Scheduler::resume_frame_waits() {
    ++busy_;
    // The count is taken before the loop, so runners added during the pass are left for a later
    // one. Two due runners of one routine advance it twice in the same pass.
    for (std::size_t i = 0, n = runners_.size(); i < n; ++i) {
        const Runner& r = runners_[i];
        if (!r.stopped && r.kind != Sequence::WaitKind::PhysicsStep && due(r)) resume(i);
    }
    --busy_;
    drop_stopped();
}

void Scheduler::resume_step_waits() {
    ++busy_;
    for (std::size_t i = 0, n = runners_.size(); i < n; ++i) {
        const Runner& r = runners_[i];
        if (!r.stopped && r.kind == Sequence::WaitKind::PhysicsStep && due(r)) resume(i);
    }
    --busy_;
    drop_stopped();
}

std::vector<std::string> Scheduler::running_sequence_names(const Behaviour& owner) const {
    std::vector<std::string> names;
    for (const Runner& runner : runners_) {
        if (runner.owner == &owner && !runner.stopped)
            names.push_back(runner.sequence->shown_name());
    }
    return names;
}

void Scheduler::stop_runner(Runner& runner) {
    // Without this test a second stop would lower the shared count again, and Sequence::running()
    // would be wrong.
    if (runner.stopped) return;
    runner.stopped = true;
    --runner.sequence->runners;
}

void Scheduler::stop_where(const std::function<bool(const Runner&)>& match) {
    for (Runner& runner : runners_) {
        if (match(runner)) stop_runner(runner);
    }
    drop_stopped();
}

void Scheduler::stop(const Sequence& sequence) {
    if (!sequence.state()) return;
    stop_where([&](const Runner& r) { return r.sequence == sequence.state(); });
}

void Scheduler::stop_all(const Behaviour& owner) {
    stop_where([&](const Runner& r) { return r.owner == &owner; });
}

// Stopped runners stay in place while a pass walks the list by index; their
// routines' frames go with the last runner or handle.
void Scheduler::drop_stopped() {
    // Erasing a runner may release the last hold on a coroutine frame, which must not happen while
    // that routine is executing.
    if (busy_ > 0) return;
    std::erase_if(runners_, [](const Runner& r) { return r.stopped; });
}

void Scheduler::invoke(Behaviour& owner, InvokeKey key, std::function<void()> call, float delay,
                       float repeat_rate) {
    calls_.push_back(Call{&owner, key, std::move(call), clock_.time_precise() + delay,
                          clock_.frame_count() + 1, repeat_rate});
}

// A null key matches every call of the owner. Entries are only marked, since a running call may
// cancel others while run_due_invokes walks the list.
void Scheduler::cancel_invoke(const Behaviour& owner, const InvokeKey* key) {
    for (Call& call : calls_) {
        if (call.owner == &owner && (!key || call.key == *key)) call.cancelled = true;
    }
}

bool Scheduler::is_invoking(const Behaviour& owner, const InvokeKey* key) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
        return !call.cancelled && call.owner == &owner && (!key || call.key == *key);
    });
}

void Scheduler::run_due_invokes() {
    for (std::size_t i = 0, n = calls_.size(); i < n; ++i) {
        Call& call = calls_[i];
        if (call.cancelled || clock_.frame_count() < call.earliest_frame ||
            clock_.time_precise() + time_tolerance < call.due) {
            continue;
        }
        std::function<void()> run = call.call; // the list may grow while it runs
        if (call.repeat_rate > 0) {
            // Counts from the previous due time, not from now, so late frames add no drift: due
            // 1.0 at rate 0.5, run at 1.01, is next due at 1.5. After a long frame it catches up
            // by one run a frame.
            call.due += call.repeat_rate;
        } else {
            // Marked before it runs, so is_invoking() no longer counts a one-shot call from inside
            // itself.
            call.cancelled = true;
        }
        run();
    }
    std::erase_if(calls_, [](const Call& call) { return call.cancelled; });
}

void Scheduler::forget(const Behaviour& owner) {
    stop_all(owner);
    cancel_invoke(owner, nullptr);
}

} // namespace engine
