/*
 * Keeps the game's colliders and bodies in step with a Bullet world. Membership changes go through
 * the layout, which is flushed before each step and ray cast. A step pushes state into Bullet,
 * simulates, writes back, then compares contacts and delivers events. Calls on a body work through
 * its entry; without one, setters do nothing and the velocity getters return the values stored on
 * the component.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/detail/BodyEntry.hpp"
#include "engine/physics/detail/BodySettings.hpp"
#include "engine/physics/detail/BodySync.hpp"
#include "engine/physics/detail/BulletMath.hpp"
#include "engine/physics/detail/BulletWorld.hpp"
#include "engine/physics/detail/ContactTracker.hpp"
#include "engine/physics/detail/EventDelivery.hpp"
#include "engine/physics/detail/PhysicsLayout.hpp"
#include "engine/physics/detail/RayCast.hpp"
#include "engine/physics/detail/TriggerSweep.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>

namespace engine {

// Declared in the order they are built: each part only refers to those above it,
// and the layout takes everything out of Bullet before Bullet goes.
struct PhysicsWorld::Impl {
    BulletWorld bullet;
    PhysicsLayout layout{bullet};
    BodySync sync{bullet};
    EventDelivery events;
    ContactTracker contacts{events};
    TriggerSweep sweep{bullet, contacts};
    // The length of the latest step, used when settings are applied or a body is added between
    // steps.
    float last_dt = 0.02f;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::of(World& world) {
    if (auto* found = world.system<PhysicsWorld>()) return *found;
    return world.add_system<PhysicsWorld>();
}

Vec3 PhysicsWorld::gravity() const {
    return from_bt(impl_->bullet.world.getGravity());
}

void PhysicsWorld::set_gravity(Vec3 gravity) {
    impl_->bullet.world.setGravity(to_bt(gravity));
    for (auto& b : impl_->layout.bodies())
        b->applied = {}; // gravity is given per body
}

// The order is documented in PhysicsWorld.hpp.
void PhysicsWorld::physics_step(World&, float fixed_delta) {
    Impl& m = *impl_;
    // Flushing first lets every later stage work from the same, current layout.
    m.layout.flush();
    m.last_dt = fixed_delta;
    m.sync.push(m.layout, fixed_delta);
    m.sweep.run(m.layout);
    // With 0 as the maximum of substeps, Bullet advances by fixed_delta in one go, without its own
    // subdivision or interpolation.
    m.bullet.world.stepSimulation(fixed_delta, 0);
    m.sync.write_back(m.layout);
    m.contacts.collect(m.bullet);
    m.contacts.compare();
    // Events go out last, so handlers run after Bullet has finished and the results are written
    // back.
    m.events.deliver();
}

std::optional<RaycastHit> PhysicsWorld::ray_cast(Vec3 origin, Vec3 direction, float max_distance,
                                                 TriggerHits triggers, LayerMask layers) {
    // Colliders may have changed since the last step, so the layout is flushed before the ray is
    // cast.
    impl_->layout.flush();
    return cast_ray(impl_->bullet, origin, direction, max_distance, triggers, layers);
}

void PhysicsWorld::add_collider(Collider& collider) {
    impl_->layout.add_collider(collider, *this);
}

void PhysicsWorld::remove_collider(Collider& collider) {
    // A null entry means the collider is not in physics. Otherwise its contacts are ended while
    // the entry still exists, then the layout removes it, and delivery sends the resulting events
    // now instead of at the next step.
    ColliderEntry* e = collider.entry_;
    if (!e) return;
    impl_->contacts.leave(*e);
    impl_->layout.remove_collider(*e);
    impl_->events.deliver();
}

void PhysicsWorld::add_body(Rigidbody& body) {
    impl_->layout.add_body(body, *this, impl_->last_dt);
}

void PhysicsWorld::remove_body(Rigidbody& body) {
    if (body.entry_) impl_->layout.remove_body(*body.entry_);
}

// --- Rigidbody state: settings first, as forces are filtered by the frozen axes ---

Vec3 PhysicsWorld::velocity(const Rigidbody& body) const {
    return body.entry_ ? from_bt(body.entry_->body->getLinearVelocity()) : body.velocity_;
}

void PhysicsWorld::set_velocity(Rigidbody& body, Vec3 velocity) {
    if (!body.entry_) return;
    apply_settings(impl_->bullet, *body.entry_, impl_->last_dt);
    // Bullet's setter does not apply the linear factor, so it is multiplied in here per axis: a
    // factor of (1, 0, 1) turns (3, 5, 2) into (3, 0, 2).
    body.entry_->body->setLinearVelocity(to_bt(velocity) * body.entry_->body->getLinearFactor());
    // Bullet does not move a sleeping body, so it is woken to act on the new velocity.
    body.entry_->body->activate();
}

Vec3 PhysicsWorld::angular_velocity(const Rigidbody& body) const {
    return body.entry_ ? from_bt(body.entry_->body->getAngularVelocity()) : body.angular_velocity_;
}

bool PhysicsWorld::is_sleeping(const Rigidbody& body) const {
    // A body that merely wants to deactivate is still simulated and does not count as sleeping.
    return body.entry_ && body.entry_->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::set_angular_velocity(Rigidbody& body, Vec3 radians_per_second) {
    if (!body.entry_) return;
    apply_settings(impl_->bullet, *body.entry_, impl_->last_dt);
    body.entry_->body->setAngularVelocity(to_bt(radians_per_second) *
                                          body.entry_->body->getAngularFactor());
    body.entry_->body->activate();
}

void PhysicsWorld::add_force(Rigidbody& body, Vec3 force, bool impulse, bool scale_by_mass) {
    if (!body.entry_ || body.is_kinematic) return;
    apply_settings(impl_->bullet, *body.entry_, impl_->last_dt);
    btRigidBody& b = *body.entry_->body;
    // Scaling by mass turns an acceleration into a force, or a velocity change into an impulse: 3
    // on a mass of 2 gives 6. The lower limit keeps a zero or negative mass from cancelling or
    // reversing it.
    btVector3 f = to_bt(force) * (scale_by_mass ? std::max(body.mass, 1e-6f) : 1.0f);
    b.activate();
    // An impulse changes the velocity at once, while a force is accumulated and acts over the next
    // step.
    if (impulse) {
        b.applyCentralImpulse(f);
    } else {
        b.applyCentralForce(f);
    }
}

void PhysicsWorld::add_torque(Rigidbody& body, Vec3 torque, bool impulse, bool scale_by_mass) {
    if (!body.entry_ || body.is_kinematic) return;
    apply_settings(impl_->bullet, *body.entry_, impl_->last_dt);
    btRigidBody& b = *body.entry_->body;
    btVector3 t = to_bt(torque);
    // Inverting the inverse inertia gives the world-space inertia tensor, the rotational
    // counterpart of mass. An angular acceleration of 2 about a principal axis with inertia 5
    // becomes a torque of 10.
    if (scale_by_mass) t = b.getInvInertiaTensorWorld().inverse() * t;
    b.activate();
    if (impulse) {
        b.applyTorqueImpulse(t);
    } else {
        b.applyTorque(t);
    }
}

} // namespace engine
