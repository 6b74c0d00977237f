#pragma once
// Collision: what on_collision_enter receives, seen from the receiving side.

#include "engine/math/Vec3.hpp"

namespace engine {

class Collider;
class Object;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;   // the other side's collider
    Object* object = nullptr;       // its object
    Rigidbody* rigidbody = nullptr; // its rigid body, or null for a static collider
    // Our velocity minus the other's at the contact point, just before the
    // step resolved the contact (code moves of the transforms included).
    Vec3 relative_velocity;
    float relative_speed = 0; // relative_velocity's length
    Vec3 point;               // a contact point, world space
    Vec3 normal;              // from the other side towards ours
};

} // namespace engine
