#pragma once

#include "engine/math/Scalar.hpp"

#include <cmath>
#include <iosfwd>

namespace engine {

// Screen, UI and map-plane positions; screen positions are pixels from the bottom left.
struct Vec2 {
    float x = 0, y = 0;

    static constexpr Vec2 zero() { return {}; }
    static constexpr Vec2 one() { return {1, 1}; }
    static constexpr Vec2 up() { return {0, 1}; }
    static constexpr Vec2 down() { return {0, -1}; }
    static constexpr Vec2 right() { return {1, 0}; }
    static constexpr Vec2 left() { return {-1, 0}; }

    constexpr float sqr_length() const { return x * x + y * y; }
    float length() const { return std::sqrt(sqr_length()); }
    // Unit length; a vector too short to have a direction gives zero.
    Vec2 normalized() const;

    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x, y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x, y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s, y *= s;
        return *this;
    }
    constexpr Vec2& operator/=(float s) {
        x /= s, y /= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) {
    return a += b;
}
constexpr Vec2 operator-(Vec2 a, Vec2 b) {
    return a -= b;
}
constexpr Vec2 operator*(Vec2 v, float s) {
    return v *= s;
}
constexpr Vec2 operator*(float s, Vec2 v) {
    return v *= s;
}
constexpr Vec2 operator/(Vec2 v, float s) {
    return v /= s;
}

constexpr float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float distance(Vec2 a, Vec2 b) {
    return (b - a).length();
}
constexpr Vec2 lerp_unclamped(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return lerp_unclamped(a, b, clamp01(t));
}
constexpr Vec2 scale(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
constexpr Vec2 min(Vec2 a, Vec2 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
}
constexpr Vec2 max(Vec2 a, Vec2 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
}

// Unsigned angle between the directions, in degrees; 0 when either is zero.
float angle(Vec2 a, Vec2 b);

// Steps current toward target by at most max_distance, landing on target exactly.
Vec2 move_towards(Vec2 current, Vec2 target, float max_distance);

// Critically damped smoothing; stops on the target when the step would carry it past
// (the step and the remaining way point apart).
Vec2 smooth_damp(Vec2 current, Vec2 target, Vec2& rate, float smooth_time, float dt);

std::ostream& operator<<(std::ostream& os, Vec2 v);

} // namespace engine
