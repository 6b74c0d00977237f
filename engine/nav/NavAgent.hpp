#pragma once
// NavAgent: walks its object to a destination over the current navigation
// mesh (Navigation.hpp), every frame in update, keeping it on the surface and
// at the ground's height (plus base_offset), turning it to face where it goes.
//
// Heights come from the navigation mesh's detail surface, which follows the
// marked meshes to about one cell_height.
//
// The agent takes its place on the mesh when enabled, at its transform's
// position; moving the transform by code puts it where it was moved. A
// destination set while the agent is off or not yet on a mesh is walked to
// once it is. It speeds up by `acceleration` up to `speed`, slows down to stop
// `stopping_distance` short of the destination, and keeps its path there.

#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

#include <memory>

class dtPathCorridor;

namespace engine {

class NavMesh;

class NavAgent : public Behaviour {
  public:
    NavAgent();
    ~NavAgent() override;

    float speed = 3.5f;        // units per second
    float angular_speed = 120; // degrees per second
    float acceleration = 8;    // units per second per second
    float stopping_distance = 0;
    float base_offset = 0; // the object's origin above the surface

    // False when the destination is off the mesh; the agent then keeps its path.
    bool set_destination(Vec3 destination);
    Vec3 destination() const { return destination_; }
    void reset_path();
    bool has_path() const { return has_path_; }
    // Along the path; 0 without one.
    float remaining_distance() const { return remaining_; }
    Vec3 velocity() const { return velocity_; }
    bool on_nav_mesh() const { return mesh_ != nullptr; }

    void describe(Fields& f) override;
    void on_enable() override;
    void update() override;

  private:
    bool seat();
    bool plan();
    void steer(float dt);
    void turn_towards(Vec3 direction, float dt);
    float measure_remaining() const;

    std::shared_ptr<const NavMesh> mesh_;
    std::unique_ptr<dtPathCorridor> corridor_;
    Vec3 destination_;
    bool wants_destination_ = false;
    bool has_path_ = false;
    float remaining_ = 0;
    Vec3 velocity_;
    Vec3 written_; // where the agent last put its object
};

} // namespace engine
