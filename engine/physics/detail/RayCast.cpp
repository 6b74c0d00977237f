/*
 * Casts a ray through Bullet and reports the nearest collider that the layer and trigger filters
 * let through. cast_ray checks and shortens the input, NearestHit screens objects and then single
 * hits while Bullet walks the ray, and make_hit turns the winner into engine types. No hit gives
 * nullopt.
 */
#include "engine/physics/detail/RayCast.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/detail/BodyEntry.hpp"
#include "engine/physics/detail/BulletMath.hpp"
#include "engine/physics/detail/BulletWorld.hpp"
#include "engine/physics/detail/ColliderEntry.hpp"

#include <algorithm>

namespace engine {

namespace {

// Keeps the end point finite when a caller asks for an infinite distance.
constexpr float longest_ray = 1e6f;

// The nearest hit on a collider the ray may see. Objects it may not see are
// left out before Bullet tests their shapes, and each hit tells Bullet to
// skip what lies farther.
struct NearestHit : btCollisionWorld::RayResultCallback {
    const BulletWorld& bullet;
    TriggerHits triggers;
    LayerMask layers;
    const ColliderEntry* entry = nullptr;
    btVector3 normal{0, 0, 0};

    NearestHit(const BulletWorld& bullet, TriggerHits triggers, LayerMask layers)
        : bullet(bullet), triggers(triggers), layers(layers) {
        // The ray must carry body_group as well: static colliders accept only that group and would
        // refuse Bullet's default one.
        m_collisionFilterGroup = BulletWorld::static_group | BulletWorld::body_group;
        m_collisionFilterMask = BulletWorld::static_group | BulletWorld::body_group;
    }

    bool sees(const ColliderEntry& e) const {
        return (e.layer & layers) && !(e.trigger && triggers == TriggerHits::Ignore);
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!RayResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == BulletWorld::collider_kind)
            return sees(*static_cast<const ColliderEntry*>(object->getUserPointer()));
        const auto* b = static_cast<const BodyEntry*>(object->getUserPointer());
        // One visible solid lets the whole body through, since its solids can differ in layer.
        // addSingleResult then checks the solid really hit; a body without solids is skipped.
        return b && std::any_of(b->solids.begin(), b->solids.end(),
                                [&](const ColliderEntry* e) { return sees(*e); });
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normal_in_world) override {
        // For a compound, Bullet puts the child's index in the triangle index; -1 means no child
        // was named.
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        // Returning the old fraction leaves the search as long as it was, so a refused hit cannot
        // hide a collider behind it.
        const ColliderEntry* e = bullet.collider_at(result.m_collisionObject, child);
        // Bullet reports a ray from inside a convex shape at its start; we do not.
        if (!e || !sees(*e) || result.m_hitFraction <= 0) return m_closestHitFraction;
        entry = e;
        normal = normal_in_world ? result.m_hitNormalLocal
                                 : result.m_collisionObject->getWorldTransform().getBasis() *
                                       result.m_hitNormalLocal;
        m_collisionObject = result.m_collisionObject;
        // Fractions run from 0 at the origin to 1 at the ray's end. After a hit at 0.3, one at 0.7
        // no longer matters.
        m_closestHitFraction = result.m_hitFraction;
        return m_closestHitFraction;
    }
};

RaycastHit make_hit(const ColliderEntry& e, Vec3 origin, Vec3 unit, float distance,
                    btVector3 normal) {
    RaycastHit result;
    result.collider = e.collider;
    result.object = &e.collider->object();
    result.rigidbody = e.body ? e.body->rigidbody : nullptr;
    result.distance = distance;
    result.point = origin + unit * result.distance;
    result.normal = from_bt(normal.normalized());
    return result;
}

} // namespace

std::optional<RaycastHit> cast_ray(const BulletWorld& bullet, Vec3 origin, Vec3 direction,
                                   float max_distance, TriggerHits triggers, LayerMask layers) {
    Vec3 unit = direction.normalized();
    // Refuses a direction without length, and the negated test also catches a NaN distance.
    if (unit.sqr_length() == 0 || !(max_distance > 0)) return std::nullopt;
    float length = std::min(max_distance, longest_ray);
    NearestHit hit(bullet, triggers, layers);
    bullet.world.rayTest(to_bt(origin), to_bt(origin + unit * length), hit);
    if (!hit.entry) return std::nullopt;
    // A fraction of 0.25 on a ray of 20 is a distance of 5. It must be scaled by the shortened
    // length, the one Bullet was given.
    return make_hit(*hit.entry, origin, unit, hit.m_closestHitFraction * length, hit.normal);
}

} // namespace engine
