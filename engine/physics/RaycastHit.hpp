#pragma once
// RaycastHit: the first collider a ray met.

#include "engine/math/Vec3.hpp"

namespace engine {

class Collider;
class Object;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Object* object = nullptr;       // the collider's object
    Rigidbody* rigidbody = nullptr; // the collider's rigid body, or null
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

} // namespace engine
