#pragma once
// BoxCollider: a box of `size` around the collider's centre, in the object's own axes.

#include "engine/physics/Collider.hpp"

namespace engine {

class BoxCollider : public Collider {
  public:
    Vec3 size = Vec3::one();

    void describe(Fields& f) override;
    std::unique_ptr<btCollisionShape> make_shape(Vec3 scale, bool convex) const override;
};

} // namespace engine
