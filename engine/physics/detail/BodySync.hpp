#pragma once
// BodySync: keeps Bullet and the transforms in step around each physics step.
//
// push(), before the step, body by body in the layout's order: the body's
// settings are applied, a transform moved by code is pushed (kinematic bodies
// follow it, dynamic ones are teleported, and the move counts towards the
// step's velocity for collisions), solids on child objects follow their
// transforms, and the body's triggers are placed (keeping their last pose for
// the sweep). Static colliders moved by code follow last.
// write_back(), after the step: dynamic bodies' poses go to their transforms.

#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {

class PhysicsLayout;
struct BodyEntry;
struct BulletWorld;

class BodySync {
  public:
    explicit BodySync(BulletWorld& bullet) : bullet_(bullet) {}

    void push(const PhysicsLayout& layout, float dt);
    void write_back(const PhysicsLayout& layout);

  private:
    void push_body(BodyEntry& b, float dt);
    void follow_child_solids(BodyEntry& b, Vec3 position, Quat rotation);
    void place_triggers(BodyEntry& b);

    BulletWorld& bullet_;
};

} // namespace engine
