#pragma once
// System: an engine service that takes part in the frame (input, physics,
// rendering, scene loading). The world owns its systems and calls them in the
// order they were added, at the points of the frame shown in World.hpp.

#include <string>

namespace engine {

class World;

class System {
  public:
    virtual ~System() = default;

    virtual void begin_frame(World&) {}
    // After begin_frame and the start of every new behaviour: hand the frame's
    // input to behaviours (the UI routes pointer events), so no pointer handler
    // runs on a behaviour that has not set itself up.
    virtual void dispatch_input(World&) {}
    // Steps the simulation after every behaviour's fixed_update and delivers its events.
    virtual void physics_step(World&, float /*fixed_delta*/) {}
    virtual void after_physics_step(World&) {}
    virtual void render(World&, float /*alpha*/) {}
    virtual void end_frame(World&) {}
    // A scene has just been loaded (World::scene_loaded, called by the scene
    // manager): every object of it exists and has had awake and on_enable; no
    // start has run yet.
    virtual void scene_loaded(World&, const std::string& /*scene_name*/) {}
};

} // namespace engine
