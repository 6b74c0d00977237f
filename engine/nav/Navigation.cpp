#include "engine/nav/Navigation.hpp"

#include "engine/scene/World.hpp"

namespace engine {

Navigation& Navigation::of(World& world) {
    if (auto* found = world.system<Navigation>()) return *found;
    return world.add_system<Navigation>();
}

void Navigation::scene_loaded(World& world, const std::string& scene_name) {
    auto found = cache_.find(scene_name);
    if (found == cache_.end()) {
        found = cache_
                    .emplace(scene_name,
                             std::shared_ptr<const NavMesh>(NavMesh::build(world, settings)))
                    .first;
    }
    current_ = found->second;
}

} // namespace engine
