#include "engine/render/detail/WorldBounds.hpp"

#include <cmath>

namespace engine {

Bounds transformed_bounds(const Bounds& local, const Mat4& m) {
    Vec3 center = m.transform_point(local.center());
    Vec3 half = local.size() * 0.5f;
    // Each world axis spans the absolute sum of the box's turned half extents.
    float e[3];
    for (int row = 0; row < 3; ++row)
        e[row] = std::fabs(m.at(row, 0)) * half.x + std::fabs(m.at(row, 1)) * half.y +
                 std::fabs(m.at(row, 2)) * half.z;
    Vec3 extent{e[0], e[1], e[2]};
    return {center - extent, center + extent};
}

Bounds merged_bounds(const Bounds& a, const Bounds& b) {
    return {min(a.min, b.min), max(a.max, b.max)};
}

} // namespace engine
