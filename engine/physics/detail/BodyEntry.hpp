#pragma once
// BodyEntry: our side of a rigid body in the Bullet world (PhysicsLayout keeps
// one per rigid body that is switched on).

#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/detail/BodySettings.hpp"
#include "engine/physics/detail/BulletMath.hpp"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Rigidbody;
class Transform;
struct ColliderEntry;

struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr; // the body's, kept at hand for every step
    std::uint64_t id = 0;
    // Every solid collider's shape; the body's own shape unless it has just one
    // at its centre of mass, which the body then uses directly.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> solids; // index = compound child
    std::vector<ColliderEntry*> triggers;
    BodySettings applied;
    bool in_world = false;
    Vec3 last_position;
    Quat last_rotation;
    // Just before the step, for collision relative velocities.
    btVector3 step_velocity, step_angular_velocity, step_center;

    // The body's pose for its transform as it stands now.
    btTransform pose() const;
    // Where collider `e` sits in the body's frame (its centre of mass).
    btTransform offset_of(const ColliderEntry& e) const;
};

// The pose of a body's centre of mass: to_bt(position, rotation) * translation(com), cheaper.
inline btTransform body_pose(Vec3 position, Quat rotation, Vec3 center_of_mass) {
    btTransform pose = to_bt(position, rotation);
    pose.setOrigin(pose(to_bt(center_of_mass)));
    return pose;
}

} // namespace engine
