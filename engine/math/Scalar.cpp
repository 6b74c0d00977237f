#include "engine/math/Scalar.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

float repeat(float t, float length) {
    // The clamp catches rounding, e.g. a tiny negative t giving exactly length.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float ping_pong(float t, float length) {
    return length - std::fabs(repeat(t, length * 2.0f) - length);
}

float move_towards(float current, float target, float max_delta) {
    if (std::fabs(target - current) <= max_delta) return target;
    return current + (target > current ? max_delta : -max_delta);
}

float delta_angle(float a, float b) {
    float d = repeat(b - a, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

float smooth_damp(float current, float target, float& rate, float smooth_time, float dt) {
    smooth_time = std::max(0.0001f, smooth_time);
    float omega = 2.0f / smooth_time;
    float k = omega * dt;
    float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    float c = current - target;
    float tmp = (rate + omega * c) * dt;
    rate = (rate - omega * tmp) * e;
    float out = target + (c + tmp) * e;
    float ahead = target - current;
    float past = out - target;
    // Signs compared, not a product, so huge or tiny distances cannot overflow or vanish.
    if ((ahead > 0.0f && past > 0.0f) || (ahead < 0.0f && past < 0.0f)) {
        // Passed the target this step: stop on it rather than swing back.
        out = target;
        rate = 0.0f;
    }
    return out;
}

double round_half_even(double v) {
    return std::nearbyint(v);
}

float round_to_hundredth(float v) {
    return static_cast<float>(round_half_even(static_cast<double>(v) * 100.0) / 100.0);
}

bool approximately(float a, float b) {
    float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= std::max(1e-6f * scale, std::numeric_limits<float>::min());
}

} // namespace engine
