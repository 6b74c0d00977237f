/*
 * Builds, combines, applies and inverts 4x4 transforms for column vectors, so in A * B the matrix
 * B acts first. The builders start from identity and overwrite only what differs, which leaves
 * affine results with a bottom row of 0, 0, 0, 1; perspective changes that row to carry z into w.
 * Points and directions share the Vec4 product and differ in the w they feed in and in whether
 * they divide by the one that comes out.
 */
#include "engine/math/Mat4.hpp"

#include "engine/math/Scalar.hpp"

#include <cmath>

namespace engine {

Mat4 Mat4::translation(Vec3 t) {
    Mat4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::rotation(Quat q) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r;
    // Holds for a unit q only; another length would distort the result. For 90 degrees about Z, zz
    // and wz are both 0.5, so the first column becomes (0, 1, 0) and X turns into Y.
    r.at(0, 0) = 1.0f - 2.0f * (yy + zz);
    r.at(0, 1) = 2.0f * (xy - wz);
    r.at(0, 2) = 2.0f * (xz + wy);
    r.at(1, 0) = 2.0f * (xy + wz);
    r.at(1, 1) = 1.0f - 2.0f * (xx + zz);
    r.at(1, 2) = 2.0f * (yz - wx);
    r.at(2, 0) = 2.0f * (xz - wy);
    r.at(2, 1) = 2.0f * (yz + wx);
    r.at(2, 2) = 1.0f - 2.0f * (xx + yy);
    return r;
}

Mat4 Mat4::scaling(Vec3 s) {
    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

Mat4 Mat4::trs(Vec3 position, Quat rotation, Vec3 scale) {
    // R * S scales R's columns; then the translation goes in the last column.
    Mat4 r = Mat4::rotation(rotation);
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) *= scale.x;
        r.at(row, 1) *= scale.y;
        r.at(row, 2) *= scale.z;
    }
    r.at(0, 3) = position.x;
    r.at(1, 3) = position.y;
    r.at(2, 3) = position.z;
    return r;
}

// Needs near and far to differ, a nonzero aspect, and an angle between 0 and 180 degrees.
Mat4 Mat4::perspective(float fov_y_degrees, float aspect, float near, float far) {
    // Cotangent of half the angle: 90 degrees gives 1, so at z = 10 the top edge of the view is y
    // = 10.
    float f = 1.0f / std::tan(fov_y_degrees * deg_to_rad * 0.5f);
    Mat4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // z_clip = a z + b with -near and +far at z = near and far; w_clip = z.
    r.at(2, 2) = (far + near) / (far - near);
    // With near 1 and far 3, a is 2 and b is -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 =
    // 1.
    r.at(2, 3) = -2.0f * far * near / (far - near);
    r.at(3, 2) = 1.0f;
    // Clears identity's 1, or w would come out as z + 1.
    r.at(3, 3) = 0.0f;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    // Sums go into a separate matrix, so a = a * b still reads the old entries throughout.
    Mat4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += at(row, k) * o.at(k, col);
            r.at(row, col) = sum;
        }
    }
    return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
    float in[4] = {v.x, v.y, v.z, v.w};
    float out[4] = {};
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 4; ++k)
            out[row] += at(row, k) * in[k];
    }
    return {out[0], out[1], out[2], out[3]};
}

Vec3 Mat4::transform_point(Vec3 p) const {
    Vec4 r = *this * Vec4{p.x, p.y, p.z, 1.0f};
    return {r.x, r.y, r.z};
}

Vec3 Mat4::transform_vector(Vec3 v) const {
    Vec4 r = *this * Vec4{v.x, v.y, v.z, 0.0f};
    return {r.x, r.y, r.z};
}

Vec3 Mat4::project_point(Vec3 p) const {
    Vec4 r = *this * Vec4{p.x, p.y, p.z, 1.0f};
    // The resulting w must not be zero. Under perspective it is the camera-space z, so points in
    // the camera's own plane have no projection, and those behind it come out mirrored in x and y.
    return Vec3{r.x, r.y, r.z} / r.w;
}

Mat4 Mat4::inverse() const {
    auto a = [this](int row, int col) { return at(row, col); };
    // 2x2 minors of the top two rows (s) and the bottom two (c); each 4x4 cofactor is
    // a sum of three of them (Laplace expansion along row pairs).
    float s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    // Both sets number the column pairs alike: 01, 02, 03, 12, 13, 23.
    float s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    float s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    float s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    float s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    float s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    float c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    float c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    float c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    float c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    float c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    float c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);

    // Each product joins minors from complementary columns, such as s0 (0 and 1) with c5 (2 and
    // 3).
    float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Only an exact zero counts as singular: a uniform scale of 0.01 has a determinant near
    // 0.000001 and is still inverted.
    if (det == 0.0f) return identity();

    Mat4 r;
    // Cofactors are written already transposed: entry (0, 1) leaves out source row 1 and column 0.
    // Dividing by det at the end turns them into the inverse.
    r.at(0, 0) = a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3;
    r.at(0, 1) = -a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3;
    r.at(0, 2) = a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3;
    r.at(0, 3) = -a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3;
    r.at(1, 0) = -a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1;
    r.at(1, 1) = a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1;
    r.at(1, 2) = -a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1;
    r.at(1, 3) = a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1;
    r.at(2, 0) = a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0;
    r.at(2, 1) = -a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0;
    r.at(2, 2) = a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0;
    r.at(2, 3) = -a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0;
    r.at(3, 0) = -a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0;
    r.at(3, 1) = a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0;
    r.at(3, 2) = -a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0;
    r.at(3, 3) = a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0;
    for (float& v : r.m)
        v /= det;
    return r;
}

// For a pure rotation this equals the inverse, at far less cost.
Mat4 Mat4::transposed() const {
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col)
            r.at(row, col) = at(col, row);
    }
    return r;
}

} // namespace engine
