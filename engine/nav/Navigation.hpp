#pragma once
// Navigation: the navigation mesh of the loaded scene, for its agents.
//
// When the scene manager has loaded a scene (System::scene_loaded), the mesh
// is built from the world's NavSurfaces the first time that scene's name is
// seen, with `settings`, and reused when the scene loads again. Agents move on
// current().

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

    NavMeshSettings settings;

    void scene_loaded(World& world, const std::string& scene_name) override;
    // The loaded scene's mesh; null when it has nothing walkable (logged once,
    // at the build).
    const std::shared_ptr<const NavMesh>& current() const { return current_; }

  private:
    std::map<std::string, std::shared_ptr<const NavMesh>, std::less<>> cache_;
    std::shared_ptr<const NavMesh> current_;
};

} // namespace engine
