/*
 * Filters raw contacts down to the pairs that count, then compares them with the pairs of the step
 * before to queue events. add_contact and collect fill contacts_; compare thins it to one contact
 * per pair, queues exits and enters, turns it into the new touching_ and empties it. The lists
 * hold bare entry pointers, so leave has to run while the entry still exists.
 */
#include "engine/physics/detail/ContactTracker.hpp"

#include "engine/physics/detail/BodyEntry.hpp"
#include "engine/physics/detail/BulletMath.hpp"
#include "engine/physics/detail/BulletWorld.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/detail/ColliderEntry.hpp"
#include "engine/physics/detail/EventDelivery.hpp"
#include "engine/physics/Rigidbody.hpp"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Solid pairs touch while Bullet keeps any contact point (its breaking
// threshold); triggers only when the shapes really overlap.
constexpr float solid_touch_distance = 0.02f;

Object* body_object(const ColliderEntry& e) {
    return e.body ? &e.body->rigidbody->object() : nullptr;
}

ContactEvent make_event(ContactEvent::Kind kind, const ColliderEntry& a, const ColliderEntry& b,
                        const Collider* left = nullptr) {
    return ContactEvent{kind, a.collider, b.collider, body_object(a), body_object(b), left, {}, {}};
}

// Linear velocity plus spin times arm: moving at (1, 0, 0) and spinning at (0, 0, 2), a point 1
// along x from the center moves at (1, 2, 0). A collider without a body counts as still, even if
// its transform was moved.
btVector3 point_velocity(const ColliderEntry& e, btVector3 point) {
    if (!e.body) return btVector3(0, 0, 0);
    const BodyEntry& b = *e.body;
    return b.step_velocity + b.step_angular_velocity.cross(point - b.step_center);
}

Collision make_collision(const ColliderEntry& self, const ColliderEntry& other, btVector3 point,
                         btVector3 normal_towards_self) {
    Collision collision;
    collision.collider = other.collider;
    collision.object = &other.collider->object();
    collision.rigidbody = other.body ? other.body->rigidbody : nullptr;
    // Self as seen from other: falling at 5 onto a static floor gives (0, -5, 0) against a normal
    // of (0, 1, 0), so a negative dot product means they were closing in.
    collision.relative_velocity =
        from_bt(point_velocity(self, point) - point_velocity(other, point));
    collision.relative_speed = collision.relative_velocity.length();
    collision.point = from_bt(point);
    collision.normal = from_bt(normal_towards_self);
    return collision;
}

} // namespace

void ContactTracker::add_contact(ColliderEntry* a, ColliderEntry* b, float distance,
                                 btVector3 point, btVector3 normal_towards_a, bool swept) {
    if (!a || !b || a == b) return;
    if (!a->body && !b->body) return;
    if (a->body && a->body == b->body) return;
    if (!a->meets_layer_of(*b)) return;
    bool trigger = a->trigger || b->trigger;
    // Distance is negative when shapes overlap. A gap of 0.01 counts for two solids but not for a
    // trigger; a depth of 0.01 counts for both.
    if (distance > (trigger ? 0.0f : solid_touch_distance)) return;
    // Ids 7 and 3 give the key {3, 7} whichever way round they were reported. The normal flips
    // with the swap so that it still points towards a.
    if (a->id > b->id) {
        std::swap(a, b);
        normal_towards_a = -normal_towards_a;
    }
    auto order = static_cast<std::uint32_t>(contacts_.size());
    contacts_.push_back(
        Contact{{a->id, b->id}, a, b, trigger, swept, order, distance, point, normal_towards_a});
}

void ContactTracker::collect(BulletWorld& bullet) {
    btCollisionDispatcher& dispatcher = bullet.dispatcher;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Looked up for each point, not once per manifold, since the points of one body's
            // manifold can lie on different solids of its compound.
            ColliderEntry* a = bullet.collider_at(manifold->getBody0(), point.m_index0);
            ColliderEntry* b = bullet.collider_at(manifold->getBody1(), point.m_index1);
            add_contact(a, b, point.getDistance(), point.getPositionWorldOnB(),
                        point.m_normalWorldOnB, false);
        }
    }
}

// The order matters: both queue steps need settled contacts and last step's touching_, so the swap
// comes after them.
void ContactTracker::compare() {
    settle();
    queue_exits();
    queue_enters();
    touching_.swap(next_touching_);
    contacts_.clear(); // its colliders may leave during delivery
}

// Only trigger pairs queue an exit; solid pairs are forgotten silently. If the collider comes back
// and still touches, the pair counts as new.
void ContactTracker::leave(const ColliderEntry& e) {
    auto involves = [&e](const TouchingPair& pair) { return pair.a == &e || pair.b == &e; };
    for (const TouchingPair& pair : touching_) {
        if (involves(pair) && pair.trigger)
            events_.queue(make_event(ContactEvent::Exit, *pair.a, *pair.b, e.collider));
    }
    std::erase_if(touching_, involves);
}

// Per pair, Bullet's contacts come before swept ones, then the nearest, then the first found.
bool ContactTracker::comes_before(const Contact& x, const Contact& y) {
    if (x.key != y.key) return x.key < y.key;
    if (x.swept != y.swept) return !x.swept;
    if (x.distance != y.distance) return x.distance < y.distance;
    // No two contacts share an order, so the sort has one possible result even though std::sort is
    // not stable.
    return x.order < y.order;
}

// Keeps one contact per pair, sorted by pair.
void ContactTracker::settle() {
    std::sort(contacts_.begin(), contacts_.end(), comes_before);
    auto same_pair = [](const Contact& x, const Contact& y) { return x.key == y.key; };
    // unique keeps the first of each run of equal keys, which the sort has made the preferred
    // contact.
    contacts_.erase(std::unique(contacts_.begin(), contacts_.end(), same_pair), contacts_.end());
}

// Both lists are sorted by pair, so one walk along each finds what changed.
void ContactTracker::queue_exits() {
    std::size_t j = 0;
    for (const TouchingPair& pair : touching_) {
        // With {1,2} and {1,5} touching before and {1,3} and {1,5} now, {1,2} exits, {1,5} goes on
        // and {1,3} enters. j never moves back.
        while (j < contacts_.size() && contacts_[j].key < pair.key)
            ++j;
        bool still = j < contacts_.size() && contacts_[j].key == pair.key;
        if (pair.trigger && !still)
            events_.queue(make_event(ContactEvent::Exit, *pair.a, *pair.b));
    }
}

void ContactTracker::queue_enters() {
    next_touching_.clear();
    std::size_t i = 0;
    for (const Contact& c : contacts_) {
        // Pairs that go on are stored too, or they would enter again next step.
        next_touching_.push_back(TouchingPair{c.key, c.a, c.b, c.trigger});
        while (i < touching_.size() && touching_[i].key < c.key)
            ++i;
        if (i < touching_.size() && touching_[i].key == c.key) continue;
        queue_enter(c);
    }
}

void ContactTracker::queue_enter(const Contact& c) {
    if (c.trigger) {
        events_.queue(make_event(ContactEvent::Enter, *c.a, *c.b));
        return;
    }
    ContactEvent event = make_event(ContactEvent::Collide, *c.a, *c.b);
    event.seen_by_a = make_collision(*c.a, *c.b, c.point, c.normal);
    // Same point, but the normal and the relative velocity are reversed for the other side.
    event.seen_by_b = make_collision(*c.b, *c.a, c.point, -c.normal);
    events_.queue(event);
}

} // namespace engine
