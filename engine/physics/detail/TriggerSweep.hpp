#pragma once
// TriggerSweep: keeps fast triggers from passing through thin colliders unseen.
//
// Runs after the poses are pushed and before Bullet steps. A trigger on a
// rigid body that moved more than half its smallest extent since its last
// placement (and not on its first step) is tested as the volume it swept: its
// shape, turned as at the start, slid along the move. Convex objects take one
// overlap test each; meshes and bodies' compounds a time-of-impact sweep.
// What it finds goes to the ContactTracker as swept contacts.

#include <vector>

class btCollisionObject;
class btConvexShape;
class btTransform;

namespace engine {

class ContactTracker;
class PhysicsLayout;
struct BulletWorld;
struct ColliderEntry;

class TriggerSweep {
  public:
    TriggerSweep(BulletWorld& bullet, ContactTracker& contacts)
        : bullet_(bullet), contacts_(contacts) {}

    void run(const PhysicsLayout& layout);

  private:
    std::vector<btCollisionObject*> candidates(const ColliderEntry& e, const btConvexShape& shape,
                                               const btTransform& from, const btTransform& to);
    void sweep(ColliderEntry& e, const btConvexShape& shape, const btTransform& from,
               const btTransform& to);

    BulletWorld& bullet_;
    ContactTracker& contacts_;
};

} // namespace engine
