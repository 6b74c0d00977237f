#pragma once
// PhysicsWorld: the Bullet simulation behind rigid bodies and colliders, and
// the system that steps it (PhysicsWorld::of finds or adds it on a World).
//
// Each physics step, after every behaviour's fixed_update:
//   1. Colliders and bodies switched on or off since the last step take their
//      places (a collider belongs to the nearest rigid body on its object or an
//      ancestor): PhysicsLayout.
//   2. Body by body, settings are read and transforms moved by code are pushed
//      to Bullet: kinematic bodies follow them, dynamic bodies are teleported;
//      then static colliders follow theirs (BodySync, BodySettings).
//   3. Triggers on rigid bodies that moved far in one step are swept from their
//      last pose, so a fast bullet cannot pass through a thin wall unseen (the
//      swept volume keeps the trigger's starting orientation): TriggerSweep.
//   4. Bullet steps once by the fixed delta; dynamic bodies' poses are written
//      back to their transforms (drawn interpolated, as physics-step moves).
//   5. This step's touching pairs are compared with the last step's: a pair
//      that stopped touching gives trigger exits, a new one trigger enters or
//      collision enters. Exits come first, then enters, each in a fixed order
//      (ContactTracker), and behaviours receive them in that order
//      (EventDelivery).
// A ray cast first brings the layout up to date (step 1), then asks Bullet.
//
// Event rules. A pair counts only when at least one side has a rigid body (two
// static colliders never report), the two sides are not on the same body and
// their collision layers meet (CollisionLayer.hpp).
// A trigger on either side makes it a trigger pair; otherwise it is a collision.
// Each side's events go to the behaviours on its collider's object and on its
// rigid body's object. Only behaviours that are enabled on active objects
// receive contacts, like every other hook; an object switched off by a handler
// gets nothing more, while destruction (end of frame) does not stop delivery,
// so every contact of the step is handled even if a handler destroys an object.
// A collider that leaves the world while touching (switched off, its object
// switched off or destroyed) reports the exits at once, to the other side only,
// and not to objects being destroyed: the side that left hears nothing more.
// A collider made inside a step takes part from that step on; its behaviours'
// start runs first (World.hpp). ContactTracker counts the pairs and queues the
// events; EventDelivery hands them out.

#include "engine/math/Vec3.hpp"
#include "engine/physics/CollisionLayer.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "engine/scene/System.hpp"

#include <limits>
#include <memory>
#include <optional>

namespace engine {

class Collider;
class Rigidbody;
class World;

enum class TriggerHits { Ignore, Include };

class PhysicsWorld : public System {
  public:
    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    // The world's physics system, added on first use.
    static PhysicsWorld& of(World& world);

    Vec3 gravity() const;
    void set_gravity(Vec3 gravity);

    // The nearest collider along the ray within max_distance, among those on
    // the `layers` (a layer's meets() sees what that layer touches). A ray that
    // starts inside a collider does not hit that collider.
    std::optional<RaycastHit> ray_cast(Vec3 origin, Vec3 direction,
                                       float max_distance = std::numeric_limits<float>::infinity(),
                                       TriggerHits triggers = TriggerHits::Ignore,
                                       LayerMask layers = all_layers);

    void physics_step(World& world, float fixed_delta) override;

    // --- Called by the components' lifecycle hooks ---
    void add_collider(Collider& collider);
    void remove_collider(Collider& collider);
    void add_body(Rigidbody& body);
    void remove_body(Rigidbody& body);

    // --- Rigidbody state ---
    Vec3 velocity(const Rigidbody& body) const;
    void set_velocity(Rigidbody& body, Vec3 velocity);
    Vec3 angular_velocity(const Rigidbody& body) const;
    bool is_sleeping(const Rigidbody& body) const;
    void set_angular_velocity(Rigidbody& body, Vec3 radians_per_second);
    void add_force(Rigidbody& body, Vec3 force, bool impulse, bool scale_by_mass);
    void add_torque(Rigidbody& body, Vec3 torque, bool impulse, bool scale_by_mass);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
