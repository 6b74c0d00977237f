/*
 * Keeps one bare Bullet object for each enabled collider in the world, keyed by the collider's
 * address. sync brings the set up to date and follow copies the poses. Call sync after colliders
 * come or go and before follow, which reads each collider through its raw pointer.
 */
#include "bench/common/WorldMirror.hpp"

#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/detail/BulletMath.hpp"

#include <unordered_set>

namespace bench {

namespace {

// The centre is scaled, then offset along the object's own axes: a centre of (0, 0, 2) at scale 3
// lies 6 units ahead.
btTransform pose_of(const engine::Collider& c) {
    const engine::Transform& t = c.transform();
    engine::Vec3 center = engine::scale(c.center, t.lossy_scale());
    return engine::to_bt(t.position(), t.rotation()) * engine::translation(center);
}

} // namespace

void WorldMirror::sync() {
    std::unordered_set<engine::Collider*> live;
    for (engine::Collider* c : world_.find_objects_of_type<engine::Collider>())
        if (c->enabled()) live.insert(c);
    for (auto e = entries_.begin(); e != entries_.end();) {
        if (e->second.collider && live.count(e->first)) {
            ++e;
            continue;
        }
        // Bullet keeps pointers to ignored objects, so the mates must drop theirs before remove
        // frees this one.
        set_body_mates_meet(e->second, true);
        bullet_.remove(e->second.object);
        e = entries_.erase(e);
    }
    for (engine::Collider* c : live)
        if (!entries_.count(c)) add(*c);
}

void WorldMirror::add(engine::Collider& collider) {
    Entry e;
    e.collider = &collider;
    e.body = collider.attached_rigidbody();
    e.moves = e.body || collider.is_trigger;
    e.pose = pose_of(collider);
    auto shape = collider.make_shape(collider.transform().lossy_scale(), e.moves);
    // The collision layers as Bullet's filter: each meets the other's layer.
    const engine::CollisionLayer* layer = collider.layer.get();
    BareBullet::Filter filter{static_cast<int>(layer ? layer->bit() : engine::default_layer),
                              static_cast<int>(layer ? layer->meets() : engine::all_layers)};
    if (e.moves) {
        // The entry owns the shape; moving the entry into the map later leaves the shape's address
        // unchanged, so Bullet's pointer holds.
        e.shape = std::move(shape);
        e.object = bullet_.add_mover(*e.shape, filter);
        bullet_.move(e.object, e.pose);
    } else {
        e.object = bullet_.add_static(std::move(shape), e.pose, filter);
    }
    // The new entry is not in the map yet, so it is paired with the mates already there: a body's
    // third collider is set against the first two.
    set_body_mates_meet(e, false);
    entries_.emplace(&collider, std::move(e));
}

void WorldMirror::set_body_mates_meet(const Entry& e, bool meet) {
    if (!e.body) return;
    for (auto& [collider, mate] : entries_) {
        if (mate.body != e.body || mate.object == e.object) continue;
        mate.object->setIgnoreCollisionCheck(e.object, !meet);
        e.object->setIgnoreCollisionCheck(mate.object, !meet);
    }
}

void WorldMirror::follow() {
    for (auto& [collider, e] : entries_) {
        btTransform pose = pose_of(*collider);
        // Movers are passed on every time, statics only when their pose differs from the last one
        // stored.
        if (!e.moves && pose == e.pose) continue;
        e.pose = pose;
        bullet_.move(e.object, pose);
    }
}

std::size_t WorldMirror::movers() const {
    std::size_t n = 0;
    for (const auto& [collider, e] : entries_)
        n += e.moves ? 1 : 0;
    return n;
}

} // namespace bench
