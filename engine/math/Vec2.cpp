#include "engine/math/Vec2.hpp"

#include <algorithm>
#include <limits>
#include <ostream>

namespace engine {

Vec2 Vec2::normalized() const {
    float sqr = sqr_length();
    // Below the smallest normal float a squared length has lost its precision.
    return sqr < std::numeric_limits<float>::min() ? Vec2{} : *this / std::sqrt(sqr);
}

float angle(Vec2 a, Vec2 b) {
    // atan2 keeps its precision near 0 and 180 degrees, where acos of a dot product does not.
    return std::atan2(std::fabs(a.x * b.y - a.y * b.x), dot(a, b)) * rad_to_deg;
}

Vec2 move_towards(Vec2 current, Vec2 target, float max_distance) {
    Vec2 delta = target - current;
    float d = delta.length();
    if (d <= max_distance || d == 0.0f) return target;
    return current + delta / d * max_distance;
}

Vec2 smooth_damp(Vec2 current, Vec2 target, Vec2& rate, float smooth_time, float dt) {
    smooth_time = std::max(0.0001f, smooth_time);
    float omega = 2.0f / smooth_time;
    float k = omega * dt;
    float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    Vec2 c = current - target;
    Vec2 tmp = (rate + omega * c) * dt;
    rate = (rate - omega * tmp) * e;
    Vec2 out = target + (c + tmp) * e;
    if (dot(target - current, out - target) > 0.0f) {
        // Passed the target this step: stop on it rather than swing back.
        out = target;
        rate = Vec2{};
    }
    return out;
}

std::ostream& operator<<(std::ostream& os, Vec2 v) {
    return os << '(' << v.x << ", " << v.y << ')';
}

} // namespace engine
