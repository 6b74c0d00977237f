/*
 * Sets up Bullet's world and finds our entries again from its objects. The user index tells which
 * kind of entry the user pointer holds: a ColliderEntry for collider_kind, otherwise a BodyEntry
 * or null. Layer filtering and collider_at both rest on that link, so the two must be set
 * together.
 */
#include "engine/physics/detail/BulletWorld.hpp"

#include "engine/physics/detail/BodyEntry.hpp"
#include "engine/physics/detail/ColliderEntry.hpp"

namespace engine {

namespace {

struct Layers {
    LayerMask layer = 0;
    LayerMask meets = 0;
};

Layers layers_of(const btCollisionObject& object) {
    if (object.getUserIndex() == BulletWorld::collider_kind) {
        const auto* e = static_cast<const ColliderEntry*>(object.getUserPointer());
        return {e->layer, e->meets};
    }
    Layers layers;
    if (const auto* b = static_cast<const BodyEntry*>(object.getUserPointer())) {
        // Solids on layers 1 and 4 give 5. A body without solids keeps 0 and meets nothing.
        for (const ColliderEntry* e : b->solids) {
            layers.layer |= e->layer;
            layers.meets |= e->meets;
        }
    }
    return layers;
}

} // namespace

bool LayeredDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    Layers la = layers_of(*a);
    Layers lb = layers_of(*b);
    // Both sides must agree: if a meets b's layer but b does not meet a's, the pair is dropped.
    return (la.meets & lb.layer) && (lb.meets & la.layer);
}

BulletWorld::BulletWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
}

ColliderEntry* BulletWorld::collider_at(const btCollisionObject* object, int child) const {
    if (object->getUserIndex() == collider_kind)
        return static_cast<ColliderEntry*>(object->getUserPointer());
    auto* b = static_cast<BodyEntry*>(object->getUserPointer());
    // The child index is ignored here, as a plain shape has no children to number.
    if (b && b->solids.size() == 1) return b->solids.front(); // its shape may be the body's own
    if (!b || child < 0 || child >= static_cast<int>(b->solids.size())) return nullptr;
    return b->solids[static_cast<std::size_t>(child)];
}

void BulletWorld::wake_touching(const btCollisionObject& object) {
    const btBroadphaseProxy* own = object.getBroadphaseHandle();
    if (!own) return;
    btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphaseProxy* other = pairs[i].m_pProxy0 == own   ? pairs[i].m_pProxy1
                                   : pairs[i].m_pProxy1 == own ? pairs[i].m_pProxy0
                                                               : nullptr;
        // Pairs are overlapping boxes, so near neighbours wake too; activate() leaves static and
        // kinematic objects as they are.
        if (other) static_cast<btCollisionObject*>(other->m_clientObject)->activate();
    }
}

void BulletWorld::clean_pairs(btCollisionObject& object) {
    // An object outside the world has no proxy, and so no pairs to clean.
    if (object.getBroadphaseHandle()) {
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(),
                                                                  &dispatcher);
    }
}

} // namespace engine
