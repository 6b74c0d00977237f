#include "engine/nav/Navigation.hpp"

#include "engine/scene/World.hpp"

namespace engine {

Navigation& Navigation::of(World& world) {
    if (auto* found = world.system<Navigation>()) return *found;
    return world.add_system<Navigation>();
}

std::shared_ptr<const NavMesh> Navigation::load_scene(World& world, const std::string& scene_name,
                                                      const NavMeshSettings& settings) {
    auto found = cache_.find(scene_name);
    if (found == cache_.end()) {
        found = cache_
                    .emplace(scene_name,
                             std::shared_ptr<const NavMesh>(NavMesh::build(world, settings)))
                    .first;
    }
    current_ = found->second;
    return current_;
}

} // namespace engine
