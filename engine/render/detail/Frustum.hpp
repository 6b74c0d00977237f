#pragma once
// Frustum: the six planes of a view, for skipping what the camera cannot see.

#include "engine/geometry/Mesh.hpp"
#include "engine/math/Mat4.hpp"
#include "engine/math/Vec4.hpp"

namespace engine {

class Frustum {
  public:
    // Planes from a view-projection matrix: a point is inside when w >= |x|, |y|, |z|.
    explicit Frustum(const Mat4& view_proj);

    // False only when the box lies wholly outside one plane (so it may say true
    // for a box just past a corner: safe, it is merely drawn).
    bool sees(const Bounds& box) const;

  private:
    Vec4 planes_[6];
};

} // namespace engine
