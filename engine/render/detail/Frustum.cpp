/*
 * Tests boxes against six planes taken from a matrix and, when enabled, against a fog distance,
 * rejecting fogged boxes first.
 */
#include "engine/render/detail/Frustum.hpp"

#include <algorithm>

namespace engine {

Frustum::Frustum(const Mat4& m) {
    auto row = [&m](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    Vec4 w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        // Being inside means x >= -w, which is w + x >= 0; the next line does the same for x <= w.
        planes_[axis * 2] = w + row(axis);
        planes_[axis * 2 + 1] = w - row(axis);
    }
}

void Frustum::hide_in_fog(Vec3 eye, float full_fog_distance) {
    eye_ = eye;
    full_fog_ = full_fog_distance;
}

bool Frustum::in_fog(const Bounds& b) const {
    if (full_fog_ < 0 || b.max.y > eye_.y) return false;
    // Clamping the eye into the box gives its nearest point: eye x 10 against 2 to 5 gives 5.
    Vec3 nearest{std::clamp(eye_.x, b.min.x, b.max.x), std::clamp(eye_.y, b.min.y, b.max.y),
                 std::clamp(eye_.z, b.min.z, b.max.z)};
    return (nearest - eye_).length() > full_fog_;
}

bool Frustum::sees(const Bounds& b) const {
    if (in_fog(b)) return false;
    for (const Vec4& p : planes_) {
        // The box corner farthest along the plane's normal.
        Vec3 far{p.x > 0 ? b.max.x : b.min.x, p.y > 0 ? b.max.y : b.min.y,
                 p.z > 0 ? b.max.z : b.min.z};
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
    }
    return true;
}

} // namespace engine
