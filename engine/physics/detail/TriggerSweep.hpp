#pragma once
// TriggerSweep: keeps fast triggers from passing through thin colliders unseen.
//
// Runs after the poses are pushed and before Bullet steps. A trigger on a
// rigid body that moved, along any of its own axes, more than half its extent
// on that axis since its last placement (and not on its first step) is tested
// as the volume it swept: its shape, turned as at the start, slid along the
// move. A shorter move leaves the start and end poses overlapping by half the
// shape or more, with no gap between them for a thin collider (a shot flying
// along its length goes unswept). Convex objects take one overlap test each;
// meshes and bodies' compounds a time-of-impact sweep.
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
    void find_candidates(const ColliderEntry& e, const btConvexShape& shape,
                         const btTransform& from, const btTransform& to);
    void sweep(ColliderEntry& e, const btConvexShape& shape, const btTransform& from,
               const btTransform& to);

    BulletWorld& bullet_;
    ContactTracker& contacts_;
    std::vector<btCollisionObject*> candidates_; // reused from sweep to sweep
};

} // namespace engine
