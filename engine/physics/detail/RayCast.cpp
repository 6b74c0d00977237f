#include "engine/physics/detail/RayCast.hpp"

#include "engine/physics/detail/BodyEntry.hpp"
#include "engine/physics/detail/BulletMath.hpp"
#include "engine/physics/detail/BulletWorld.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/detail/ColliderEntry.hpp"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

constexpr float longest_ray = 1e6f;

// Every hit along the ray: the nearest real one is chosen afterwards.
struct RayHits : btCollisionWorld::RayResultCallback {
    struct Hit {
        const btCollisionObject* object;
        int child;
        float fraction;
        btVector3 normal;
    };
    std::vector<Hit> hits;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normal_in_world) override {
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        btVector3 normal = normal_in_world
                               ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() *
                                     result.m_hitNormalLocal;
        hits.push_back({result.m_collisionObject, child, result.m_hitFraction, normal});
        m_collisionObject = result.m_collisionObject;
        return m_closestHitFraction; // keep going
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
    if (unit.sqr_length() == 0 || !(max_distance > 0)) return std::nullopt;
    float length = std::min(max_distance, longest_ray);
    RayHits hits;
    hits.m_collisionFilterGroup = BulletWorld::static_group | BulletWorld::body_group;
    hits.m_collisionFilterMask = BulletWorld::static_group | BulletWorld::body_group;
    bullet.world.rayTest(to_bt(origin), to_bt(origin + unit * length), hits);
    std::sort(hits.hits.begin(), hits.hits.end(),
              [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    for (const auto& hit : hits.hits) {
        ColliderEntry* e = bullet.collider_at(hit.object, hit.child);
        if (!e || !(e->layer & layers) || (e->trigger && triggers == TriggerHits::Ignore)) continue;
        // Bullet reports a ray from inside a convex shape at its start; we do not.
        if (hit.fraction <= 0) continue;
        return make_hit(*e, origin, unit, hit.fraction * length, hit.normal);
    }
    return std::nullopt;
}

} // namespace engine
