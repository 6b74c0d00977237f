#pragma once
// ColliderEntry: our side of a collider in the Bullet world (PhysicsLayout
// keeps one per collider that is switched on).

#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/CollisionLayer.hpp"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

namespace engine {

class Collider;
class Transform;
struct BodyEntry;

struct ColliderEntry {
    Collider* collider = nullptr;
    const Transform* transform = nullptr; // the collider's, kept at hand for every step
    std::uint64_t id = 0;
    bool trigger = false;
    LayerMask layer = default_layer; // the collider's, as it joined
    LayerMask meets = all_layers;
    std::unique_ptr<btCollisionShape> shape;
    // A static collider or a trigger has an object of its own; a solid collider
    // on a rigid body is child `child` of the body's compound.
    std::unique_ptr<btCollisionObject> object;
    BodyEntry* body = nullptr;
    int child = -1;
    btTransform offset = btTransform::getIdentity(); // shape in the body's frame
    Vec3 relative_position;                          // collider object in the body object's frame
    Quat relative_rotation;
    Vec3 last_position; // static colliders: the pose last pushed
    Quat last_rotation;
    btTransform last_world = btTransform::getIdentity(); // triggers on bodies: last placement
    bool placed = false;
    bool dirty = true;
    // Half the shape's extent along each of its own axes: a move within it
    // leaves the start and end poses overlapping by half the shape or more.
    btVector3 sweep_reach{0, 0, 0};

    // Whether the two colliders' layers meet.
    bool meets_layer_of(const ColliderEntry& other) const {
        return (meets & other.layer) && (other.meets & layer);
    }
    // A static collider's object placed for its transform at this pose.
    btTransform static_pose(Vec3 position, Quat rotation) const;
};

} // namespace engine
