#pragma once
// Enclosing boxes of meshes placed in the world, for culling and for the
// ground cell a static mesh belongs to.

#include "engine/geometry/Mesh.hpp"
#include "engine/math/Mat4.hpp"

namespace engine {

// The box enclosing `local` once moved by `pose` (turned boxes grow to stay axis-aligned).
Bounds transformed_bounds(const Bounds& local, const Mat4& pose);
// The box enclosing both.
Bounds merged_bounds(const Bounds& a, const Bounds& b);

} // namespace engine
