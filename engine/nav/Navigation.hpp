#pragma once
// Navigation: the navigation mesh of the loaded scene, for its agents.
//
// When the scene manager has loaded a scene (System::scene_loaded), the
// world's NavSurfaces are taken as they stand, the first time that scene's
// name is seen; the mesh is built from them, with `settings`, when an agent
// first asks for it (most scenes walk nothing, and Recast is the dearest part
// of a load), and reused when the scene loads again. Agents move on current().

#include "engine/nav/NavGeometry.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/scene/System.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Navigation : public System {
  public:
    // The world's navigation system, added on first use.
    static Navigation& of(World& world);

    NavMeshSettings settings;

    void scene_loaded(World& world, const std::string& scene_name) override;
    // The loaded scene's mesh, built on the first call after its load; null
    // when it has nothing walkable (logged once, at the build).
    const std::shared_ptr<const NavMesh>& current();

  private:
    struct Pending {
        std::string scene_name;
        NavGeometry geometry;
    };

    std::map<std::string, std::shared_ptr<const NavMesh>, std::less<>> cache_;
    std::shared_ptr<const NavMesh> current_;
    std::optional<Pending> pending_; // a loaded scene whose mesh nobody has asked for yet
};

} // namespace engine
