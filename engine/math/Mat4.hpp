#pragma once

#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/math/Vec4.hpp"

namespace engine {

// Column-major, m[col * 4 + row], as GL takes it; columns are the images of the axes and the
// translation. Default-constructs to identity.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Mat4 identity() { return {}; }
    static Mat4 translation(Vec3 t);
    // The textbook rotation matrix of a unit q.
    static Mat4 rotation(Quat q);
    static Mat4 scaling(Vec3 s);
    // Scales, then rotates, then translates: T * R * S.
    static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
    // Camera space (left-handed, looking along +Z, Y up) to GL clip space: the near plane
    // maps to z = -1 and the far plane to z = +1 after the divide by w, which is the depth.
    static Mat4 perspective(float fov_y_degrees, float aspect, float near, float far);

    constexpr float& at(int row, int col) { return m[col * 4 + row]; }
    constexpr float at(int row, int col) const { return m[col * 4 + row]; }
    constexpr const float* data() const { return m; }

    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    // w = 1, no divide: for affine matrices.
    Vec3 transform_point(Vec3 p) const;
    // w = 0: directions ignore the translation.
    Vec3 transform_vector(Vec3 v) const;
    // w = 1, then divided by the resulting w: for projections.
    Vec3 project_point(Vec3 p) const;
    // General 4x4 inverse; a singular matrix gives identity so per-frame code never sees NaN.
    Mat4 inverse() const;
    Mat4 transposed() const;
    Vec3 translation_part() const { return {m[12], m[13], m[14]}; }
};

} // namespace engine
