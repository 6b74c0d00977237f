#pragma once
// BulletWorld: the Bullet objects behind one PhysicsWorld, and how our entries
// are tagged on Bullet's collision objects so a contact or a hit leads back to
// the collider it touched.
//
// The dispatcher keeps apart what the collision layers keep apart: a body's
// compound stands for all its solids (ContactTracker then sorts each pair by
// the colliders' own layers).

#include "engine/physics/detail/SphereTrigger.hpp"

#include <btBulletDynamicsCommon.h>

namespace engine {

struct ColliderEntry;

struct LayeredDispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

struct BulletWorld {
    // Collision filter groups: static colliders touch only bodies.
    static constexpr int static_group = 1 << 0;
    static constexpr int body_group = 1 << 1;
    // btCollisionObject user index: which entry the user pointer holds.
    static constexpr int collider_kind = 1; // a ColliderEntry
    static constexpr int body_kind = 2;     // a BodyEntry

    SphereTriggerConfiguration configuration;
    LayeredDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    BulletWorld();

    // The collider behind `object`; `child` picks a solid in a body's compound.
    // Null for a child that is not (or no longer) one of the body's solids.
    ColliderEntry* collider_at(const btCollisionObject* object, int child) const;
    // Drops the broadphase pairs of `object`, whose shape changed.
    // Wakes what rests on `object`, which is about to go or change: a body
    // asleep on it would otherwise hang in the air.
    void wake_touching(const btCollisionObject& object);
    void clean_pairs(btCollisionObject& object);
};

} // namespace engine
