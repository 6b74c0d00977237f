#pragma once
// MeshCollider: the triangles of a Mesh as a collision shape.
//
// A static, solid mesh collider (terrain, buildings) collides with its exact
// triangles. Where a convex shape is needed (a trigger, or a collider moving
// with a rigid body) the mesh's convex hull stands in, as it does when
// `convex` is set. A missing, empty or broken mesh is logged and the collider
// takes no part in physics.

#include "engine/geometry/Mesh.hpp"
#include "engine/physics/Collider.hpp"

#include <memory>

namespace engine {

class MeshCollider : public Collider {
  public:
    std::shared_ptr<Mesh> mesh;
    bool convex = false;

    void describe(Fields& f) override;
    std::unique_ptr<btCollisionShape> make_shape(Vec3 scale, bool convex_needed) const override;
};

} // namespace engine
