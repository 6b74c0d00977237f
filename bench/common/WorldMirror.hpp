#pragma once
// WorldMirror: a BareBullet kept in step with a World's colliders, for a
// whole scene's Bullet-alone figure. Each enabled collider on an active object
// becomes a bare Bullet object of the shape the engine builds for it; those
// that move with a rigid body, and triggers, are kinematic movers that follow
// their transforms every step; the rest are statics, moved only when their
// transform has moved. Colliders on one rigid body never meet, as in the engine.

#include "bench/common/BareBullet.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/World.hpp"

#include <unordered_map>

namespace bench {

class WorldMirror {
  public:
    explicit WorldMirror(engine::World& world) : world_(world) { sync(); }

    // Adds the colliders new since the last call and drops those gone:
    // bookkeeping, kept out of the timed work.
    void sync();
    // Every mover to its collider's pose, statics that moved too: the work
    // Bullet alone does each step before stepping.
    void follow();
    BareBullet& bullet() { return bullet_; }
    std::size_t movers() const;

  private:
    struct Entry {
        engine::Ref<engine::Collider> collider;
        std::unique_ptr<btCollisionShape> shape; // a mover's; statics' are the world's
        btCollisionObject* object = nullptr;
        const engine::Rigidbody* body = nullptr;
        bool moves = false;
        btTransform pose;
    };

    void add(engine::Collider& collider);
    // Whether the colliders on `e`'s body other than `e` are met by it.
    void set_body_mates_meet(const Entry& e, bool meet);

    engine::World& world_;
    BareBullet bullet_;
    std::unordered_map<engine::Collider*, Entry> entries_;
};

} // namespace bench
