#include "engine/math/Vec3.hpp"

#include <algorithm>
#include <limits>
#include <ostream>

namespace engine {

namespace {

// Below the smallest normal float a squared length has lost its precision.
constexpr float k_min_sqr_length = std::numeric_limits<float>::min();

} // namespace

Vec3 Vec3::normalized() const {
    float sqr = sqr_length();
    return sqr < k_min_sqr_length ? Vec3{} : *this / std::sqrt(sqr);
}

float angle(Vec3 a, Vec3 b) {
    // atan2 keeps its precision near 0 and 180 degrees, where acos of a dot product does not.
    return std::atan2(cross(a, b).length(), dot(a, b)) * rad_to_deg;
}

Vec3 project_on_plane(Vec3 v, Vec3 normal) {
    float sqr = normal.sqr_length();
    if (sqr < k_min_sqr_length) return v;
    return v - normal * (dot(v, normal) / sqr);
}

Vec3 move_towards(Vec3 current, Vec3 target, float max_distance) {
    Vec3 delta = target - current;
    float d = delta.length();
    if (d <= max_distance || d == 0.0f) return target;
    return current + delta / d * max_distance;
}

Vec3 rotate_towards(Vec3 current, Vec3 target, float max_radians, float max_length_change) {
    Vec3 from_dir = current.normalized();
    Vec3 to_dir = target.normalized();
    if (from_dir == Vec3::zero() || to_dir == Vec3::zero())
        return move_towards(current, target, max_length_change);

    float to_length = target.length();
    float length = move_towards(current.length(), to_length, max_length_change);
    Vec3 axis = cross(from_dir, to_dir);
    float between = std::atan2(axis.length(), dot(from_dir, to_dir));
    if (between <= max_radians) return length == to_length ? target : to_dir * length;

    axis = axis.sqr_length() < 1e-12f ? perpendicular(from_dir) : axis.normalized();
    // Points from from_dir toward to_dir, at right angles to from_dir.
    Vec3 side = cross(axis, from_dir);
    float turn = std::max(max_radians, 0.0f);
    return (from_dir * std::cos(turn) + side * std::sin(turn)) * length;
}

Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& rate, float smooth_time, float dt) {
    smooth_time = std::max(0.0001f, smooth_time);
    float omega = 2.0f / smooth_time;
    float k = omega * dt;
    float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    Vec3 c = current - target;
    Vec3 tmp = (rate + omega * c) * dt;
    rate = (rate - omega * tmp) * e;
    Vec3 out = target + (c + tmp) * e;
    if (dot(target - current, out - target) > 0.0f) {
        // Passed the target this step: stop on it rather than swing back.
        out = target;
        rate = Vec3{};
    }
    return out;
}

Vec3 perpendicular(Vec3 v) {
    Vec3 n = v.normalized();
    // cross(cross(n, up), n) is up minus its part along n, without the cancellation.
    Vec3 side = cross(n, Vec3::up());
    if (side.sqr_length() < 1e-12f) side = cross(n, Vec3::right());
    return cross(side, n).normalized();
}

std::ostream& operator<<(std::ostream& os, Vec3 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

} // namespace engine
