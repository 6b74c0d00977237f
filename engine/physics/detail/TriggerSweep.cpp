#include "engine/physics/detail/TriggerSweep.hpp"

#include "engine/physics/detail/BodyEntry.hpp"
#include "engine/physics/detail/BulletWorld.hpp"
#include "engine/physics/detail/ColliderEntry.hpp"
#include "engine/physics/detail/ContactTracker.hpp"
#include "engine/physics/detail/PhysicsLayout.hpp"

#include <BulletCollision/CollisionShapes/btMinkowskiSumShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <utility>
#include <vector>

namespace engine {

namespace {

// The objects whose boxes a trigger's box passes on its way, found as
// Bullet's own sweep finds them.
struct SweepCandidates : btBroadphaseRayCallback {
    const btCollisionObject* trigger;
    const btCollisionObject* own_body;
    std::vector<btCollisionObject*> found;

    SweepCandidates(btVector3 path, const btCollisionObject* trigger,
                    const btCollisionObject* own_body)
        : trigger(trigger), own_body(own_body) {
        btVector3 direction = path.normalized();
        for (int k = 0; k < 3; ++k) {
            m_rayDirectionInverse[k] =
                direction[k] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[k];
            m_signs[k] = m_rayDirectionInverse[k] < 0;
        }
        m_lambda_max = direction.dot(path);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        bool filtered = (proxy->m_collisionFilterGroup &
                         (BulletWorld::static_group | BulletWorld::body_group)) != 0 &&
                        (proxy->m_collisionFilterMask & BulletWorld::body_group) != 0;
        if (filtered && object != trigger && object != own_body) found.push_back(object);
        return true;
    }
};

// Hits of a time-of-impact sweep, for shapes that are not convex (meshes, bodies' compounds).
struct SweepHits : btCollisionWorld::ConvexResultCallback {
    std::vector<int> children;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        children.push_back(result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1);
        return m_closestHitFraction; // keep going: every hit counts
    }
};

// Whether two convex shapes touch: plain GJK, with no penetration depth to find.
bool touches(const btConvexShape& a, const btTransform& at_a, const btConvexShape& b,
             const btTransform& at_b) {
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Distance(&a, at_a, &b, at_b, at_b.getOrigin() - at_a.getOrigin(), result))
        return true; // overlapping (or GJK gave up: better a contact than a tunnel)
    return result.distance <= a.getMargin() + b.getMargin();
}

} // namespace

void TriggerSweep::run(const PhysicsLayout& layout) {
    for (auto& b : layout.bodies()) {
        for (ColliderEntry* e : b->triggers) {
            bool first = !e->placed;
            e->placed = true;
            const btTransform& from = e->last_world;
            const btTransform& to = e->object->getWorldTransform();
            btVector3 path = to.getOrigin() - from.getOrigin();
            if (first || path.length2() <= e->sweep_distance * e->sweep_distance) continue;
            if (e->shape->isConvex())
                sweep(*e, *static_cast<const btConvexShape*>(e->shape.get()), from, to);
        }
    }
}

// The objects near the swept volume, by their boxes.
std::vector<btCollisionObject*> TriggerSweep::candidates(const ColliderEntry& e,
                                                         const btConvexShape& shape,
                                                         const btTransform& from,
                                                         const btTransform& to) {
    btVector3 path = to.getOrigin() - from.getOrigin();
    btVector3 low, high, low_to, high_to;
    shape.getAabb(btTransform(from.getBasis()), low, high);
    shape.getAabb(btTransform(to.getBasis()), low_to, high_to);
    low.setMin(low_to);
    high.setMax(high_to);
    SweepCandidates found(path, e.object.get(), e.body->body.get());
    bullet_.broadphase.rayTest(from.getOrigin(), to.getOrigin(), found, low, high);
    return std::move(found.found);
}

void TriggerSweep::sweep(ColliderEntry& e, const btConvexShape& shape, const btTransform& from,
                         const btTransform& to) {
    btVector3 path = to.getOrigin() - from.getOrigin();
    // btMinkowskiSumShape takes A minus B: the segment runs backwards.
    btConvexHullShape segment;
    segment.addPoint(btVector3(0, 0, 0), false);
    segment.addPoint(-(from.getBasis().transpose() * path));
    segment.setMargin(0);
    btMinkowskiSumShape swept(&shape, &segment);
    btVector3 normal = -path.normalized();
    for (btCollisionObject* object : candidates(e, shape, from, to)) {
        const btCollisionShape* other = object->getCollisionShape();
        if (other->isConvex()) {
            if (touches(swept, from, *static_cast<const btConvexShape*>(other),
                        object->getWorldTransform()))
                contacts_.add_contact(&e, bullet_.collider_at(object, -1), 0, to.getOrigin(),
                                      normal, true);
            continue;
        }
        SweepHits hits;
        btCollisionWorld::objectQuerySingle(
            &shape, from, to, object, other, object->getWorldTransform(), hits,
            bullet_.world.getDispatchInfo().m_allowedCcdPenetration);
        for (int child : hits.children)
            contacts_.add_contact(&e, bullet_.collider_at(object, child), 0, to.getOrigin(), normal,
                                  true);
    }
}

} // namespace engine
