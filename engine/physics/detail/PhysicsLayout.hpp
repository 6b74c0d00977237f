#pragma once
// PhysicsLayout: the entries of the colliders and rigid bodies switched on in
// one PhysicsWorld, and where each collider sits in Bullet.
//
// A collider belongs to the nearest rigid body on its object or an ancestor.
// A solid collider on a body is a child of the body's compound shape (a body
// whose only solid sits at its centre uses that shape itself, BodySettings); a
// trigger on a body, or any collider without one, is a collision object of its
// own (static colliders join only the static group, which touches bodies).
// Components switched on or off mark the colliders whose place may change;
// flush() moves them before the next step or ray cast.
//
// Entries are kept sorted by id (ids only grow), so every step visits them in
// the same order.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;
struct BodyEntry;
struct BulletWorld;
struct ColliderEntry;

class PhysicsLayout {
  public:
    explicit PhysicsLayout(BulletWorld& bullet);
    PhysicsLayout(const PhysicsLayout&) = delete;
    PhysicsLayout& operator=(const PhysicsLayout&) = delete;
    // Takes every collider and body out of Bullet and lets go of the components.
    ~PhysicsLayout();

    void add_collider(Collider& collider, PhysicsWorld& physics);
    void remove_collider(ColliderEntry& e);
    // dt: the step the body's drag is set for.
    void add_body(Rigidbody& rigidbody, PhysicsWorld& physics, float dt);
    void remove_body(BodyEntry& b);
    void flush();

    const std::vector<std::unique_ptr<BodyEntry>>& bodies() const { return bodies_; }
    const std::vector<ColliderEntry*>& statics() const { return statics_; }

  private:
    BodyEntry* find_owner(const Collider& collider) const;
    void attach(ColliderEntry& e);
    void attach_solid(ColliderEntry& e, BodyEntry& owner);
    void attach_body_trigger(ColliderEntry& e, BodyEntry& owner);
    void attach_static(ColliderEntry& e);
    void detach(ColliderEntry& e);
    void detach_solid(ColliderEntry& e, BodyEntry& b);

    BulletWorld& bullet_;
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::vector<ColliderEntry*> statics_; // colliders in the world without a rigid body
    std::uint64_t next_body_id_ = 1;
    bool dirty_ = false;
};

} // namespace engine
