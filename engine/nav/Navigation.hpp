#pragma once
// Navigation: the navigation mesh of the loaded scene, for its agents.
//
// The scene manager calls load_scene after a scene has loaded: the mesh is
// built from the world's NavSurfaces the first time a scene name is seen and
// reused when that scene loads again. Agents move on current().

#include "engine/nav/NavMesh.hpp"
#include "engine/scene/System.hpp"

#include <map>
#include <memory>
#include <string>

namespace engine {

class Navigation : public System {
  public:
    // The world's navigation system, added on first use.
    static Navigation& of(World& world);

    // Null when the scene has nothing walkable (logged once, at the build).
    std::shared_ptr<const NavMesh> load_scene(World& world, const std::string& scene_name,
                                              const NavMeshSettings& settings = {});
    const std::shared_ptr<const NavMesh>& current() const { return current_; }

  private:
    std::map<std::string, std::shared_ptr<const NavMesh>, std::less<>> cache_;
    std::shared_ptr<const NavMesh> current_;
};

} // namespace engine
