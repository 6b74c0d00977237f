#include "engine/scene/Behaviour.hpp"

#include "engine/scene/Object.hpp"
#include "engine/scene/World.hpp"

namespace engine {

void Behaviour::start_sequence(const Sequence& sequence) {
    if (destroyed_) return;
    scheduler().start(*this, sequence);
}

void Behaviour::stop_sequence(const Sequence& sequence) {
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
