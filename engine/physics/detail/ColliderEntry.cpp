/*
 * Places a static collider's object by moving its scaled center, turned with the rotation, away
 * from the transform's position.
 */
#include "engine/physics/detail/ColliderEntry.hpp"

#include "engine/physics/detail/BulletMath.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

btTransform ColliderEntry::static_pose(Vec3 position, Quat rotation) const {
    Vec3 center = scale(collider->center, transform->lossy_scale());
    return to_bt(position, rotation) * translation(center);
}

} // namespace engine
