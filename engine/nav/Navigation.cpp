/*
 * Takes a scene's geometry when it loads but builds its mesh only when current() is called, and
 * keeps the result by scene name. A null result is kept too, so a failed build is not retried.
 */
#include "engine/nav/Navigation.hpp"

#include "engine/scene/World.hpp"

#include <utility>

namespace engine {

Navigation& Navigation::of(World& world) {
    if (auto* found = world.system<Navigation>()) return *found;
    return world.add_system<Navigation>();
}

void Navigation::scene_loaded(World& world, const std::string& scene_name) {
    if (pending_ && pending_->scene_name == scene_name) return; // its first load's surfaces
    pending_.reset();
    auto found = cache_.find(scene_name);
    if (found != cache_.end()) {
        current_ = found->second;
        return;
    }
    current_.reset();
    pending_ = Pending{scene_name, NavGeometry::collect(world, settings.agent_max_slope)};
}

const std::shared_ptr<const NavMesh>& Navigation::current() {
    if (pending_) {
        Pending pending = std::move(*pending_);
        // A moved-from optional still holds a value; without this reset the next call would build
        // again.
        pending_.reset();
        current_ = NavMesh::build(pending.geometry, settings);
        cache_.emplace(std::move(pending.scene_name), current_);
    }
    return current_;
}

} // namespace engine
