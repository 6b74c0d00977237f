/*
 * Finds what a convex trigger crossed between its last and its present pose, and reports it to the
 * contact tracker. run picks the triggers that moved far enough, find_candidates collects objects
 * from the broadphase into candidates_, and sweep tests those one by one. The list is refilled for
 * each sweep and means nothing after it. last_world serves as the start pose, so it must still
 * hold the earlier placement when run is called.
 */
#include "engine/physics/detail/TriggerSweep.hpp"

#include "engine/physics/detail/BodyEntry.hpp"
#include "engine/physics/detail/BulletWorld.hpp"
#include "engine/physics/detail/ColliderEntry.hpp"
#include "engine/physics/detail/ContactTracker.hpp"
#include "engine/physics/detail/ConvexTouch.hpp"
#include "engine/physics/detail/PhysicsLayout.hpp"

#include <BulletCollision/CollisionShapes/btMinkowskiSumShape.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// The objects whose boxes a trigger's box passes on its way, found as
// Bullet's own sweep finds them, less those the trigger could not touch by the
// event rules (its own body's, layers that do not meet): they would only be
// dropped after their shapes were tested.
struct SweepCandidates : btBroadphaseRayCallback {
    const ColliderEntry& trigger;
    std::vector<btCollisionObject*>& found;

    SweepCandidates(btVector3 path, const ColliderEntry& trigger,
                    std::vector<btCollisionObject*>& found)
        : trigger(trigger), found(found) {
        // The broadphase reads these fields for its box tests, so they must be filled before
        // rayTest. With a unit direction, m_lambda_max is the length of the path: (3, 0, 4) gives
        // direction (0.6, 0, 0.8), inverse (1.67, BT_LARGE_FLOAT, 1.25) and 1.8 + 3.2 = 5.
        btVector3 direction = path.normalized();
        for (int k = 0; k < 3; ++k) {
            m_rayDirectionInverse[k] =
                direction[k] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[k];
            m_signs[k] = m_rayDirectionInverse[k] < 0;
        }
        m_lambda_max = direction.dot(path);
    }
    bool may_touch(const btCollisionObject& object) const {
        if (&object == trigger.object.get() || &object == trigger.body->body.get()) return false;
        if (object.getUserIndex() == BulletWorld::collider_kind) {
            const auto& other = *static_cast<const ColliderEntry*>(object.getUserPointer());
            return other.body != trigger.body && trigger.meets_layer_of(other);
        }
        // One solid on a matching layer is enough to keep a body; a null pointer or a body without
        // solids is dropped.
        const auto* b = static_cast<const BodyEntry*>(object.getUserPointer());
        return b && std::any_of(b->solids.begin(), b->solids.end(),
                                [&](const ColliderEntry* e) { return trigger.meets_layer_of(*e); });
    }
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        bool filtered = (proxy->m_collisionFilterGroup &
                         (BulletWorld::static_group | BulletWorld::body_group)) != 0 &&
                        (proxy->m_collisionFilterMask & BulletWorld::body_group) != 0;
        if (filtered && may_touch(*object)) found.push_back(object);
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

bool within(const btVector3& move, const btVector3& reach) {
    return move.x() <= reach.x() && move.y() <= reach.y() && move.z() <= reach.z();
}

} // namespace

void TriggerSweep::run(const PhysicsLayout& layout) {
    for (auto& b : layout.bodies()) {
        for (ColliderEntry* e : b->triggers) {
            // A trigger seen for the first time has no earlier placement to sweep from, so it is
            // only marked as placed.
            bool first = !e->placed;
            e->placed = true;
            const btTransform& from = e->last_world;
            const btTransform& to = e->object->getWorldTransform();
            // The transposed basis is the inverse rotation, so the move is measured along the
            // trigger's own axes at the start. With a reach of (0.5, 0.5, 2), a move of (0, 0,
            // 1.5) is skipped and one of (0.6, 0, 0) is swept.
            btVector3 path = from.getBasis().transpose() * (to.getOrigin() - from.getOrigin());
            if (first || within(path.absolute(), e->sweep_reach)) continue;
            if (e->shape->isConvex())
                sweep(*e, *static_cast<const btConvexShape*>(e->shape.get()), from, to);
        }
    }
}

// The objects near the swept volume, by their boxes, into candidates_.
void TriggerSweep::find_candidates(const ColliderEntry& e, const btConvexShape& shape,
                                   const btTransform& from, const btTransform& to) {
    btVector3 path = to.getOrigin() - from.getOrigin();
    btVector3 low, high, low_to, high_to;
    // Only the rotations go in, so the boxes are offsets around the trigger's origin, which
    // rayTest adds along the path. Joining both boxes covers the orientation at either end.
    shape.getAabb(btTransform(from.getBasis()), low, high);
    shape.getAabb(btTransform(to.getBasis()), low_to, high_to);
    low.setMin(low_to);
    high.setMax(high_to);
    candidates_.clear();
    SweepCandidates found(path, e, candidates_);
    bullet_.broadphase.rayTest(from.getOrigin(), to.getOrigin(), found, low, high);
}

void TriggerSweep::sweep(ColliderEntry& e, const btConvexShape& shape, const btTransform& from,
                         const btTransform& to) {
    btVector3 path = to.getOrigin() - from.getOrigin();
    // btMinkowskiSumShape takes A minus B: the segment runs backwards.
    btConvexHullShape segment;
    // In the trigger's starting frame the segment runs from 0 to minus the move. For an unturned
    // trigger moving 5 along x it holds 0 and -5, and the subtraction spreads the shape from 0 to
    // +5. The false puts off the bounds update until the second point is in.
    segment.addPoint(btVector3(0, 0, 0), false);
    segment.addPoint(-(from.getBasis().transpose() * path));
    segment.setMargin(0);
    btMinkowskiSumShape swept(&shape, &segment);
    btVector3 normal = -path.normalized();
    find_candidates(e, shape, from, to);
    for (btCollisionObject* object : candidates_) {
        const btCollisionShape* other = object->getCollisionShape();
        if (other->isConvex()) {
            // The swept shape is placed at the start pose, because the segment was built in that
            // frame.
            if (convex_shapes_touch(swept, from, *static_cast<const btConvexShape*>(other),
                                    object->getWorldTransform()))
                contacts_.add_contact(&e, bullet_.collider_at(object, -1), 0, to.getOrigin(),
                                      normal, true);
            continue;
        }
        // Several children of one object can be hit, and each index is turned into its own
        // collider; -1 stands for a hit without a child index.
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
