#pragma once
// SphereCollider: a sphere around the collider's centre; the object's largest
// scale axis scales its radius.

#include "engine/physics/Collider.hpp"

namespace engine {

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    void describe(Fields& f) override;
    std::unique_ptr<btCollisionShape> make_shape(Vec3 scale, bool convex) const override;
};

} // namespace engine
