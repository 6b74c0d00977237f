/*
 * Passes a behaviour's sequence and time calls on to its world's scheduler and clock, keeping no
 * sequence state here.
 */
#include "engine/scene/Behaviour.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/World.hpp"

namespace engine {

void Behaviour::start_sequence(const Sequence& sequence) {
    if (sequence.running()) {
        log_warning("sequence '", sequence.name(), "' on '", object().name(),
                    "' is already running; add_sequence_runner gives it a second runner");
        return;
    }
    add_sequence_runner(sequence);
}

void Behaviour::add_sequence_runner(const Sequence& sequence) {
    // start_sequence ends here too, so this one check covers both ways of starting.
    if (destroyed_) return;
    scheduler().start(*this, sequence);
}

void Behaviour::stop_sequence(const Sequence& sequence) {
    // Stops by handle alone; unlike stop_all_sequences, it does not tell the scheduler which
    // behaviour asked.
    scheduler().stop(sequence);
}

void Behaviour::stop_all_sequences() {
    scheduler().stop_all(*this);
}

const Clock& Behaviour::clock() const {
    return world().clock();
}

Scheduler& Behaviour::scheduler() const {
    return world().scheduler();
}

} // namespace engine
