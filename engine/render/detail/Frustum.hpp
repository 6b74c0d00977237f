#pragma once
// Frustum: the six planes of a view, for skipping what the camera cannot see,
// and optionally the full fog: a box wholly beyond the distance where the fog
// is full and wholly below the eye shows only the horizon colour, which the
// sky drawn there instead shows too (the sun's glow aside), so it is skipped.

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
    void hide_in_fog(Vec3 eye, float full_fog_distance);

  private:
    bool in_fog(const Bounds& box) const;

    Vec4 planes_[6];
    Vec3 eye_;
    float full_fog_ = -1; // none below 0
};

} // namespace engine
