#pragma once

#include "engine/math/Vec3.hpp"

#include <iosfwd>

namespace engine {

// A rotation as a unit quaternion (x, y, z, w) with the Hamilton product.
// In our left-handed frame positive angles lower the nose (X), turn right (Y) and roll
// left (Z), straight from the textbook formulas with no sign flips.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat identity() { return {}; }
    // Applies z first, then x, then y: euler(x, y, z) = about Y * about X * about Z.
    static Quat euler(float x, float y, float z);
    static Quat euler(Vec3 degrees);
    // The axis need not be unit; a zero axis gives identity.
    static Quat angle_axis(float degrees, Vec3 axis);
    // Nose along forward, top as close to up as it can be; when forward is parallel to up,
    // the shortest turn from +Z to forward. A zero forward gives identity.
    static Quat look_rotation(Vec3 forward, Vec3 up = Vec3::up());
    // The shortest turn taking from's direction to to's; opposite directions turn about
    // perpendicular(from).
    static Quat from_to_rotation(Vec3 from, Vec3 to);

    // Degrees, each in [0, 360), such that euler(euler_angles()) is this rotation (short of a
    // nose pointing straight up or down, where yaw and roll share one axis).
    Vec3 euler_angles() const;
    // The conjugate over the squared norm; a zero quaternion gives identity.
    Quat inverse() const;
    // A zero quaternion gives identity.
    Quat normalized() const;

    // Exact component equality: q and -q are the same rotation but not equal.
    constexpr bool operator==(const Quat&) const = default;
};

// a * b rotates by b first, then by a.
constexpr Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by q (q v q*, for a unit q).
Vec3 operator*(Quat q, Vec3 v);

constexpr float dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// The angle of the turn taking a to b, in degrees, in [0, 180].
float angle(Quat a, Quat b);

// Constant-speed interpolation along the shorter arc; t clamped to [0, 1].
Quat slerp(Quat a, Quat b, float t);
Quat slerp_unclamped(Quat a, Quat b, float t);
// Normalised linear interpolation along the shorter arc; t clamped to [0, 1].
Quat lerp(Quat a, Quat b, float t);

// Turns from toward to by at most max_degrees, landing on to exactly.
Quat rotate_towards(Quat from, Quat to, float max_degrees);

std::ostream& operator<<(std::ostream& os, Quat q);

} // namespace engine
