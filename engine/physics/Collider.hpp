#pragma once
// Collider: the base of every collision shape on an object.
//
// A collider belongs to the nearest Rigidbody on its own object or an
// ancestor; with none it is static. Contacts yield events only where at least
// one side has a rigid body (PhysicsWorld.hpp has the rules and their order).
//
// Lifecycle: the collider joins the physics world in on_enable and leaves it
// in on_disable (switching it or its object off, destroying it); leaving while
// touching something reports a trigger exit at once. The shape (size, the
// object's scale, is_trigger, layer) is read when the collider joins: to change
// it at run time, switch the collider off and on again.
//
// The layer decides what the collider meets (CollisionLayer.hpp). Solid
// colliders on one rigid body are one Bullet object, so the body pushes against
// what any of its solids meets; events still follow each collider's own layer.
// Keep a body's solids on one layer.

#include "engine/math/Vec3.hpp"
#include "engine/physics/CollisionLayer.hpp"
#include "engine/scene/Component.hpp"

#include <memory>

class btCollisionShape;

namespace engine {

class PhysicsLayout;
class PhysicsWorld;
class Rigidbody;
struct ColliderEntry;

class Collider : public Component {
  public:
    // Triggers report overlaps and never push anything.
    bool is_trigger = false;
    // The shape's centre in the object's own axes.
    Vec3 center;
    // Null: the default layer, which meets every layer.
    std::shared_ptr<CollisionLayer> layer;

    // The rigid body this collider moves with, or null while it is static or off.
    Rigidbody* attached_rigidbody() const;

    void describe(Fields& f) override;
    std::string data_problem() const override;
    // Several colliders on one object make one compound shape.
    bool allows_several_per_object() const override { return true; }
    void on_enable() override;
    void on_disable() override;

    // A Bullet shape in the object's own axes (scaled by `scale`, without `center`).
    // Colliders that move with a rigid body or are triggers must give a convex shape.
    virtual std::unique_ptr<btCollisionShape> make_shape(Vec3 scale, bool convex) const = 0;

  private:
    friend class PhysicsLayout;
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    ColliderEntry* entry_ = nullptr;
    Rigidbody* attached_ = nullptr;
};

} // namespace engine
