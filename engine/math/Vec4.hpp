/*
 * Gives a four-component float vector its arithmetic, all usable at compile time except printing.
 * The compound operators change the vector in place; the free operators take their left-hand
 * vector by value, so they run the compound form on a copy and leave the caller's vector alone.
 * lerp differs from lerp_unclamped only in passing t through clamp01.
 */
#pragma once

#include "engine/math/Scalar.hpp"

#include <iosfwd>

namespace engine {

// Homogeneous coordinates for Mat4 (w = 1 for points, 0 for directions).
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vec4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vec4& operator+=(Vec4 o) {
        x += o.x, y += o.y, z += o.z, w += o.w;
        return *this;
    }
    constexpr Vec4& operator-=(Vec4 o) {
        x -= o.x, y -= o.y, z -= o.z, w -= o.w;
        return *this;
    }
    constexpr Vec4& operator*=(float s) {
        x *= s, y *= s, z *= s, w *= s;
        return *this;
    }
    constexpr Vec4& operator/=(float s) {
        x /= s, y /= s, z /= s, w /= s;
        return *this;
    }
    constexpr bool operator==(const Vec4&) const = default;
};

constexpr Vec4 operator+(Vec4 a, Vec4 b) {
    return a += b;
}
constexpr Vec4 operator-(Vec4 a, Vec4 b) {
    return a -= b;
}
constexpr Vec4 operator*(Vec4 v, float s) {
    return v *= s;
}
constexpr Vec4 operator*(float s, Vec4 v) {
    return v *= s;
}
constexpr Vec4 operator/(Vec4 v, float s) {
    return v /= s;
}

constexpr float dot(Vec4 a, Vec4 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
// Nothing limits t here: from 2 to 6, t = 0.75 gives 5 and t = 2 gives 10.
constexpr Vec4 lerp_unclamped(Vec4 a, Vec4 b, float t) {
    return a + (b - a) * t;
}
constexpr Vec4 lerp(Vec4 a, Vec4 b, float t) {
    return lerp_unclamped(a, b, clamp01(t));
}

std::ostream& operator<<(std::ostream& os, Vec4 v);

} // namespace engine
