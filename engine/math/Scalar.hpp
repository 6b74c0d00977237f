#pragma once

// Scalar helpers shared by the vector, rotation and colour types.
// Everything is 32-bit float: the game's figures (armour left after hits, ramp
// lengths in frames) come out right only in float.

namespace engine {

inline constexpr float pi = static_cast<float>(3.14159265358979323846);
inline constexpr float deg_to_rad = static_cast<float>(3.14159265358979323846 / 180.0);
inline constexpr float rad_to_deg = static_cast<float>(180.0 / 3.14159265358979323846);

constexpr float clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}

// a + (b - a) * t, in this order: per-frame ramps count frames off its rounding.
constexpr float lerp_unclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float lerp(float a, float b, float t) {
    return lerp_unclamped(a, b, clamp01(t));
}

// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float inverse_lerp(float a, float b, float v) {
    return a == b ? 0.0f : clamp01((v - a) / (b - a));
}

// t wrapped into [0, length], negatives included (unlike fmod).
float repeat(float t, float length);

// t bouncing between 0 and length.
float ping_pong(float t, float length);

// Steps current toward target by at most max_delta, landing on target exactly.
float move_towards(float current, float target, float max_delta);

// Shortest signed turn from a to b in degrees, in [-180, 180].
float delta_angle(float a, float b);

// Critically damped smoothing toward target; rate is kept by the caller between frames.
// Never passes the target: an overshoot lands on it with the rate zeroed.
float smooth_damp(float current, float target, float& rate, float smooth_time, float dt);

// Nearest integer, halves to even (default rounding mode).
double round_half_even(double v);

// Nearest hundredth, computed in double with halves to even, as the game's readouts round.
float round_to_hundredth(float v);

// Equal up to a relative error of one part in a million.
bool approximately(float a, float b);

} // namespace engine
