#pragma once
// SceneManager: the active scene and loading scenes by name.
//
// load(name) asks for a load; it happens at the end of the frame (the world's
// end_frame, after pending destructions). A load first reads the whole scene
// with its templates into a staging world and checks it; only then is the old
// scene destroyed (every root not kept across loads, with on_disable and
// on_destroy) and the new one cloned in. Its components' awake and on_enable
// run once every object of the scene exists, in file order, parents first;
// then every system hears System::scene_loaded (navigation takes the walkable
// surfaces there); start follows on the first frame. A bad scene never half-loads: the current
// scene stays, the error is logged and kept in failed_load().
//
// keep_across_loads(object) keeps the object's whole tree (from its root).

#include "engine/data/DataError.hpp"
#include "engine/data/Resources.hpp"
#include "engine/scene/System.hpp"
#include "engine/scene/World.hpp"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class SceneManager : public System {
  public:
    SceneManager(World& world, Resources& resources) : world_(world), resources_(resources) {}

    const std::string& active_scene() const { return active_; }
    Resources& resources() { return resources_; }

    void load(std::string name) { requested_ = std::move(name); }
    // Loads at once (start-up); throws DataError and keeps the current scene.
    void load_now(const std::string& name);

    void keep_across_loads(Object& object);
    bool kept_across_loads(const Object& object) const;

    // The error of the last deferred load that failed, if any.
    const std::optional<DataError>& failed_load() const { return failed_; }

    void end_frame(World& world) override;

  private:
    World& world_;
    Resources& resources_;
    std::string active_;
    std::optional<std::string> requested_;
    std::optional<DataError> failed_;
    std::vector<Ref<Object>> kept_;
};

} // namespace engine
