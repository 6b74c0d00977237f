/*
 * Works out a body's pose and its colliders' offsets, both measured from the centre of mass.
 */
#include "engine/physics/detail/BodyEntry.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/detail/ColliderEntry.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

btTransform BodyEntry::pose() const {
    const Transform& t = rigidbody->transform();
    return body_pose(t.position(), t.rotation(), rigidbody->center_of_mass);
}

btTransform BodyEntry::offset_of(const ColliderEntry& e) const {
    Vec3 center = scale(e.collider->center, e.collider->transform().lossy_scale());
    // Right to left: the scaled centre, the collider's pose in the body, then the shift to the
    // centre of mass.
    return translation(-rigidbody->center_of_mass) *
           to_bt(e.relative_position, e.relative_rotation) * translation(center);
}

} // namespace engine
