#include "engine/physics/detail/ConvexTouch.hpp"

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine {

namespace {

// A point of `shape` (margin included) within the sphere proves they touch.
bool sphere_holds_a_point_of(const btConvexShape& sphere, const btTransform& at_sphere,
                             const btConvexShape& shape, const btTransform& at_shape) {
    btVector3 towards = at_sphere.getOrigin() - at_shape.getOrigin();
    if (towards.fuzzyZero()) towards = btVector3(1, 0, 0);
    btVector3 local = shape.localGetSupportingVertex(at_shape.getBasis().transpose() * towards);
    btScalar radius = sphere.getMargin(); // a sphere is all margin
    return (at_shape(local) - at_sphere.getOrigin()).length2() <= radius * radius;
}

} // namespace

bool convex_shapes_touch(const btConvexShape& a, const btTransform& at_a, const btConvexShape& b,
                         const btTransform& at_b) {
    if (a.getShapeType() == SPHERE_SHAPE_PROXYTYPE && sphere_holds_a_point_of(a, at_a, b, at_b))
        return true;
    if (b.getShapeType() == SPHERE_SHAPE_PROXYTYPE && sphere_holds_a_point_of(b, at_b, a, at_a))
        return true;
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Distance(&a, at_a, &b, at_b, at_b.getOrigin() - at_a.getOrigin(), result))
        return true; // overlapping (or GJK gave up: better a contact than a tunnel)
    return result.distance <= a.getMargin() + b.getMargin();
}

} // namespace engine
