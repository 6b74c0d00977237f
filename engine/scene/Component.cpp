/*
 * Numbers components by creation and turns changes of the enabled flag into activation or
 * deactivation by the owning object.
 */
#include "engine/scene/Component.hpp"

#include "engine/scene/Object.hpp"
#include "engine/scene/World.hpp"

namespace engine {

std::uint64_t Component::next_serial() {
    static std::uint64_t made = 0;
    // The first serial is 1, and all worlds of the process share the count.
    return ++made;
}

Transform& Component::transform() const {
    return object_->transform();
}

World& Component::world() const {
    return object_->world();
}

bool Component::is_active_and_enabled() const {
    return enabled_ && !destroyed_ && object_->active_in_hierarchy();
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so is_active_and_enabled and clones see the new value even when
    // no notification follows.
    if (destroyed_ || object_->world().dormant()) return;
    if (!enabled) {
        object_->deactivate_component(*this);
    } else if (object_->active_in_hierarchy() && !object_->is_destroying()) {
        object_->activate_component(*this);
    }
}

} // namespace engine
