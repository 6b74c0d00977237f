#pragma once
// Rigidbody: makes its object move under Bullet, with the colliders on the
// object and on descendants that have no nearer rigid body of their own.
//
// Dynamic bodies are moved by the simulation, which writes their poses back
// after each physics step; kinematic bodies follow their transforms and push
// what they touch. Code may also move a dynamic body's transform: the move is
// taken as a teleport before the next step and counts towards the body's
// velocity in that step's collisions.
//
// Settings (the public fields) are read before every physics step, so they may
// change at any time. Lifecycle: the body joins the physics world in on_enable
// and leaves it in on_disable; its colliders then belong to the next rigid body
// above, or become static.

#include "engine/math/Vec3.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Fields.hpp"

#include <array>

namespace engine {

class PhysicsLayout;
class PhysicsWorld;
struct BodyEntry;

enum class ForceMode {
    Force,          // continuous, over the next physics step (mass units x acceleration)
    Acceleration,   // continuous, whatever the mass
    Impulse,        // at once (mass units x velocity)
    VelocityChange, // at once, whatever the mass
};

// Bits of Rigidbody::constraints; frozen axes are world axes.
enum RigidbodyConstraints : int {
    FreezeNone = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

// The names data files give the constraint bits.
inline constexpr std::array<NamedValue, 6> rigidbody_constraint_names = {{
    {"freeze_position_x", FreezePositionX},
    {"freeze_position_y", FreezePositionY},
    {"freeze_position_z", FreezePositionZ},
    {"freeze_rotation_x", FreezeRotationX},
    {"freeze_rotation_y", FreezeRotationY},
    {"freeze_rotation_z", FreezeRotationZ},
}};

class Rigidbody : public Component {
  public:
    float mass = 1;
    // Each physics step the velocity is divided by (1 + drag x step).
    float drag = 0;
    float angular_drag = 0.05f;
    bool use_gravity = true;
    bool is_kinematic = false;
    int constraints = FreezeNone;
    // In the object's own axes, from its origin.
    Vec3 center_of_mass;

    // World units per second, world axes.
    Vec3 velocity() const;
    void set_velocity(Vec3 velocity);
    // Radians per second about the world axes.
    Vec3 angular_velocity_radians() const;
    void set_angular_velocity_radians(Vec3 radians_per_second);

    // Forces in world axes, applied at the centre of mass.
    void add_force(Vec3 force, ForceMode mode = ForceMode::Force);
    void add_torque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // A dynamic body that has come to rest sleeps until something moves it:
    // code setting its pose, velocity or forces, or a body touching it.
    bool is_sleeping() const;

    void describe(Fields& f) override;
    std::string data_problem() const override;
    void on_enable() override;
    void on_disable() override;

  private:
    friend class PhysicsLayout;
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    BodyEntry* entry_ = nullptr;
    // Kept while the body is out of the physics world.
    Vec3 velocity_;
    Vec3 angular_velocity_;
};

} // namespace engine
