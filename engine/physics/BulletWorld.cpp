/*
 * Sets up the Bullet world, maps a Bullet object back to its collider entry and drops an object's
 * cached pairs.
 */
#include "engine/physics/BulletWorld.hpp"

#include "engine/physics/BodyEntry.hpp"

namespace engine {

BulletWorld::BulletWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
}

ColliderEntry* BulletWorld::collider_at(const btCollisionObject* object, int child) const {
    // The user index tells what the user pointer holds: a collider entry itself, or else a body
    // entry whose solids are indexed by child.
    if (object->getUserIndex() == collider_kind)
        return static_cast<ColliderEntry*>(object->getUserPointer());
    auto* b = static_cast<BodyEntry*>(object->getUserPointer());
    if (!b || child < 0 || child >= static_cast<int>(b->solids.size())) return nullptr;
    return b->solids[static_cast<std::size_t>(child)];
}

void BulletWorld::clean_pairs(btCollisionObject& object) {
    if (object.getBroadphaseHandle()) {
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(),
                                                                  &dispatcher);
    }
}

} // namespace engine
