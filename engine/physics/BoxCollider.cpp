/*
 * Describes a box and builds its Bullet shape from half extents.
 */
#include "engine/physics/BoxCollider.hpp"

#include "engine/scene/Fields.hpp"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace engine {

void BoxCollider::describe(Fields& f) {
    Collider::describe(f);
    f("size", size, Range::size());
}

std::unique_ptr<btCollisionShape> BoxCollider::make_shape(Vec3 scale, bool) const {
    Vec3 half = engine::scale(size, scale) * 0.5f;
    // Half extents must not be negative: size 1 with a mirroring scale of -2 gives -1, made 1
    // here.
    auto shape = std::make_unique<btBoxShape>(
        btVector3(std::abs(half.x), std::abs(half.y), std::abs(half.z)));
    return shape;
}

} // namespace engine
