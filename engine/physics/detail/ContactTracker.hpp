#pragma once
// ContactTracker: which collider pairs touch, step to step, and the events
// that follow when that changes.
//
// Contacts come from trigger sweeps before the step and from Bullet's
// manifolds after it; add_contact keeps only the pairs the event rules in
// PhysicsWorld.hpp count. compare() keeps one contact per pair (Bullet's
// before swept ones, then the nearest, then the first found), sorted by the
// pair's collider ids, and walks it along last step's pairs: trigger pairs
// that stopped touching queue exits, then new pairs queue trigger enters or
// collision enters, each in pair order. A collision carries the relative
// velocity at the contact point, from the bodies' velocities just before the
// step. leave() queues at once the exits of a collider leaving while touching.

#include <LinearMath/btVector3.h>

#include <compare>
#include <cstdint>
#include <vector>

namespace engine {

class EventDelivery;
struct BulletWorld;
struct ColliderEntry;

class ContactTracker {
  public:
    explicit ContactTracker(EventDelivery& events) : events_(events) {}

    void add_contact(ColliderEntry* a, ColliderEntry* b, float distance, btVector3 point,
                     btVector3 normal_towards_a, bool swept);
    // Bullet's contacts after its step.
    void collect(BulletWorld& bullet);
    void compare();
    void leave(const ColliderEntry& e);

  private:
    // A pair by its colliders' ids, the lower first.
    struct PairKey {
        std::uint64_t a, b;
        auto operator<=>(const PairKey&) const = default;
    };
    struct TouchingPair {
        PairKey key;
        ColliderEntry* a;
        ColliderEntry* b;
        bool trigger;
    };
    struct Contact {
        PairKey key;
        ColliderEntry* a;
        ColliderEntry* b;
        bool trigger;
        bool swept;          // found by a trigger's sweep, not by Bullet's step
        std::uint32_t order; // when it was found: ties keep the first
        float distance;
        btVector3 point;
        btVector3 normal; // towards a
    };

    static bool comes_before(const Contact& x, const Contact& y);
    void settle();
    void queue_exits();
    void queue_enters();
    void queue_enter(const Contact& c);

    EventDelivery& events_;
    // Sorted by key, kept from step to step; the vectors are reused to spare allocations.
    std::vector<TouchingPair> touching_;
    std::vector<TouchingPair> next_touching_;
    std::vector<Contact> contacts_; // this step's, one per pair once settled
};

} // namespace engine
