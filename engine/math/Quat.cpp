#include "engine/math/Quat.hpp"

#include "engine/math/Scalar.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

namespace engine {

namespace {

constexpr Quat add(Quat a, Quat b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Quat times(Quat q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}
constexpr Quat negated(Quat q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

// b or -b, whichever is nearer a: the same rotation, reached along the shorter arc.
Quat nearer_sign(Quat a, Quat b) {
    return dot(a, b) < 0.0f ? negated(b) : b;
}

float wrap_degrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative angle plus 360 rounds to 360 itself.
    return d >= 360.0f ? 0.0f : d;
}

// The rotation whose matrix has columns x, y, z (orthonormal, det +1).
Quat from_basis(Vec3 x, Vec3 y, Vec3 z) {
    // Work from the largest of the four, so the square root is never of a small number.
    float trace = x.x + y.y + z.z;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f; // 4w
        return {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, s * 0.25f};
    }
    if (x.x > y.y && x.x > z.z) {
        float s = std::sqrt(1.0f + x.x - y.y - z.z) * 2.0f; // 4x
        return {s * 0.25f, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    }
    if (y.y > z.z) {
        float s = std::sqrt(1.0f + y.y - x.x - z.z) * 2.0f; // 4y
        return {(y.x + x.y) / s, s * 0.25f, (z.y + y.z) / s, (z.x - x.z) / s};
    }
    float s = std::sqrt(1.0f + z.z - x.x - y.y) * 2.0f; // 4z
    return {(z.x + x.z) / s, (z.y + y.z) / s, s * 0.25f, (x.y - y.x) / s};
}

} // namespace

Quat Quat::euler(float x, float y, float z) {
    return angle_axis(y, Vec3::up()) * angle_axis(x, Vec3::right()) *
           angle_axis(z, Vec3::forward());
}

Quat Quat::euler(Vec3 degrees) {
    return euler(degrees.x, degrees.y, degrees.z);
}

Quat Quat::angle_axis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    if (n == Vec3::zero()) return identity();
    float half = degrees * deg_to_rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::look_rotation(Vec3 forward, Vec3 up) {
    Vec3 z = forward.normalized();
    if (z == Vec3::zero()) return identity();
    Vec3 x = cross(up, z).normalized();
    if (x == Vec3::zero()) return from_to_rotation(Vec3::forward(), z);
    return from_basis(x, cross(z, x), z);
}

Quat Quat::from_to_rotation(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized();
    Vec3 b = to.normalized();
    float d = dot(a, b);
    Vec3 axis = cross(a, b);
    if (axis.sqr_length() < 1e-12f && d < 0.0f) {
        Vec3 p = perpendicular(a);
        return {p.x, p.y, p.z, 0.0f}; // half of 180 degrees about p
    }
    // Half-way between identity and the full turn: (a x b, 1 + a.b), normalised.
    return Quat{axis.x, axis.y, axis.z, 1.0f + d}.normalized();
}

Vec3 Quat::euler_angles() const {
    float ex = std::asin(clamp(2.0f * (w * x - y * z), -1.0f, 1.0f));
    float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    return {wrap_degrees(ex * rad_to_deg), wrap_degrees(ey * rad_to_deg),
            wrap_degrees(ez * rad_to_deg)};
}

Quat Quat::inverse() const {
    float sqr = dot(*this, *this);
    if (sqr == 0.0f) return identity();
    return {-x / sqr, -y / sqr, -z / sqr, w / sqr};
}

Quat Quat::normalized() const {
    float sqr = dot(*this, *this);
    if (sqr < std::numeric_limits<float>::min()) return identity();
    float len = std::sqrt(sqr);
    return {x / len, y / len, z / len, w / len};
}

Vec3 operator*(Quat q, Vec3 v) {
    // q v q* expanded: v + w t + u x t with u = (x, y, z) and t = 2 u x v.
    Vec3 u{q.x, q.y, q.z};
    Vec3 t = 2.0f * cross(u, v);
    return v + q.w * t + cross(u, t);
}

float angle(Quat a, Quat b) {
    // Half the turn is atan2(|vector part|, |w|) of a* b; scale drops out of the ratio.
    Quat r = Quat{-a.x, -a.y, -a.z, a.w} * b;
    float half = std::atan2(Vec3{r.x, r.y, r.z}.length(), std::fabs(r.w));
    return 2.0f * half * rad_to_deg;
}

Quat slerp_unclamped(Quat a, Quat b, float t) {
    b = nearer_sign(a, b);
    float d = std::min(dot(a, b), 1.0f);
    // Near zero the sine below is all rounding; a straight line is as good there.
    if (d > 0.9995f) return add(a, times(add(b, negated(a)), t)).normalized();
    float theta = std::acos(d);
    float s = std::sin(theta);
    Quat q = add(times(a, std::sin((1.0f - t) * theta) / s), times(b, std::sin(t * theta) / s));
    // Renormalised so repeated per-frame slerps do not drift off unit length.
    return q.normalized();
}

Quat slerp(Quat a, Quat b, float t) {
    return slerp_unclamped(a, b, clamp01(t));
}

Quat lerp(Quat a, Quat b, float t) {
    b = nearer_sign(a, b);
    return add(a, times(add(b, negated(a)), clamp01(t))).normalized();
}

Quat rotate_towards(Quat from, Quat to, float max_degrees) {
    float between = angle(from, to);
    if (between <= max_degrees) return to;
    return slerp(from, to, max_degrees / between);
}

std::ostream& operator<<(std::ostream& os, Quat q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

} // namespace engine
