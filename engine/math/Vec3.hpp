#pragma once

#include "engine/math/Scalar.hpp"

#include <cmath>
#include <iosfwd>

namespace engine {

// A point or direction in the world: left-handed, +X right, +Y up, +Z forward (the nose).
struct Vec3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vec3 zero() { return {}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }

    constexpr float sqr_length() const { return x * x + y * y + z * z; }
    float length() const { return std::sqrt(sqr_length()); }
    // Unit length; a vector too short to have a direction gives zero.
    Vec3 normalized() const;

    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x, y += o.y, z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x, y -= o.y, z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s, y *= s, z *= s;
        return *this;
    }
    constexpr Vec3& operator/=(float s) {
        x /= s, y /= s, z /= s;
        return *this;
    }
    // Exact: use approximately-style checks where rounding matters.
    constexpr bool operator==(const Vec3&) const = default;
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) {
    return a += b;
}
constexpr Vec3 operator-(Vec3 a, Vec3 b) {
    return a -= b;
}
constexpr Vec3 operator*(Vec3 v, float s) {
    return v *= s;
}
constexpr Vec3 operator*(float s, Vec3 v) {
    return v *= s;
}
constexpr Vec3 operator/(Vec3 v, float s) {
    return v /= s;
}

constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The plain algebraic formula; in our left-handed frame cross(right, up) is forward.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(Vec3 a, Vec3 b) {
    return (b - a).length();
}
constexpr Vec3 lerp_unclamped(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return lerp_unclamped(a, b, clamp01(t));
}
constexpr Vec3 scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
constexpr Vec3 min(Vec3 a, Vec3 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}
constexpr Vec3 max(Vec3 a, Vec3 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}

// Unsigned angle between the directions, in degrees; 0 when either is zero.
float angle(Vec3 a, Vec3 b);

// v with its component along normal removed (normal need not be unit).
Vec3 project_on_plane(Vec3 v, Vec3 normal);

// Steps current toward target by at most max_distance, landing on target exactly.
Vec3 move_towards(Vec3 current, Vec3 target, float max_distance);

// Turns current's direction toward target's by at most max_radians in the plane of the two,
// and moves its length toward target's by at most max_length_change.
// Opposite directions have no such plane: the turn is then about perpendicular(current).
Vec3 rotate_towards(Vec3 current, Vec3 target, float max_radians, float max_length_change);

// Critically damped smoothing; stops on the target when the step would carry it past
// (the step and the remaining way point apart).
Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& rate, float smooth_time, float dt);

// The unit vector perpendicular to v that is closest to up (closest to right when v is
// vertical): the axis a turn between opposite directions uses, so it yaws where it can.
// Zero for a zero v.
Vec3 perpendicular(Vec3 v);

std::ostream& operator<<(std::ostream& os, Vec3 v);

} // namespace engine
