/*
 * Passes velocity, force and sleep calls on to the physics world while physics_ is set, and falls
 * back on the body's own fields while it is null. Enabling hands the body to the world's
 * PhysicsWorld; disabling takes it out through the kept pointer. The public settings are only
 * described and checked here, since apply_settings reads them before a step.
 */
#include "engine/physics/Rigidbody.hpp"

#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/Fields.hpp"

namespace engine {

Vec3 Rigidbody::velocity() const {
    return physics_ ? physics_->velocity(*this) : velocity_;
}

void Rigidbody::set_velocity(Vec3 velocity) {
    // Stored even while simulated, so a value set before the body joins is there to read back.
    velocity_ = velocity;
    if (physics_) physics_->set_velocity(*this, velocity);
}

Vec3 Rigidbody::angular_velocity_radians() const {
    return physics_ ? physics_->angular_velocity(*this) : angular_velocity_;
}

void Rigidbody::set_angular_velocity_radians(Vec3 radians_per_second) {
    angular_velocity_ = radians_per_second;
    if (physics_) physics_->set_angular_velocity(*this, radians_per_second);
}

bool Rigidbody::is_sleeping() const {
    return physics_ && physics_->is_sleeping(*this);
}

void Rigidbody::add_force(Vec3 force, ForceMode mode) {
    // Out of the physics world a force is dropped, not kept for later as a velocity is.
    if (!physics_) return;
    // Force gives false and false, Acceleration false and true, Impulse true and false,
    // VelocityChange true and true.
    bool impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    bool scale_by_mass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    physics_->add_force(*this, force, impulse, scale_by_mass);
}

void Rigidbody::add_torque(Vec3 torque, ForceMode mode) {
    if (!physics_) return;
    bool impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    bool scale_by_mass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    physics_->add_torque(*this, torque, impulse, scale_by_mass);
}

void Rigidbody::describe(Fields& f) {
    f("mass", mass, Range::size())("drag", drag, Range::size());
    f("angular_drag", angular_drag, Range::size())("use_gravity", use_gravity);
    f("is_kinematic", is_kinematic).flags("constraints", constraints, rigidbody_constraint_names);
    f("center_of_mass", center_of_mass);
}

std::string Rigidbody::data_problem() const {
    // A kinematic body is moved by code, so its mass does not matter.
    if (is_kinematic || mass > 0) return {};
    // Zero, negative and NaN masses end here, as none of them passes mass > 0.
    return "mass " + Range::number_text(mass) +
           " on a body that is not kinematic: expected more than 0";
}

void Rigidbody::on_enable() {
    PhysicsWorld::of(world()).add_body(*this);
}

void Rigidbody::on_disable() {
    if (physics_) physics_->remove_body(*this);
}

} // namespace engine
