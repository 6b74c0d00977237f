/*
 * Describes a sphere's radius as data and builds its Bullet shape, which cannot stretch per axis.
 */
#include "engine/physics/SphereCollider.hpp"

#include "engine/scene/Fields.hpp"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::describe(Fields& f) {
    Collider::describe(f);
    f("radius", radius, Range::size());
}

std::unique_ptr<btCollisionShape> SphereCollider::make_shape(Vec3 scale, bool) const {
    // Scale (1, -3, 2) gives 3, so radius 0.5 becomes 1.5.
    float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return std::make_unique<btSphereShape>(std::abs(radius) * largest);
}

} // namespace engine
