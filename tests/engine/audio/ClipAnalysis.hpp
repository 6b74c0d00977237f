#pragma once
// Measurements for judging sounds without listening: level, pitch by zero
// crossings, bursts by windowed loudness, energy at a frequency.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>
#include <vector>

namespace engine::testing {

inline float peak(std::span<const float> s) {
    float p = 0;
    for (float x : s)
        p = std::max(p, std::fabs(x));
    return p;
}

inline float rms(std::span<const float> s) {
    if (s.empty()) return 0;
    double sum = 0;
    for (float x : s)
        sum += double(x) * x;
    return static_cast<float>(std::sqrt(sum / double(s.size())));
}

// Upward zero crossings a second: the fundamental of a clean tone.
inline float crossing_hz(std::span<const float> s, int rate) {
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    }
    return static_cast<float>(crossings) * static_cast<float>(rate) / static_cast<float>(s.size());
}

inline std::span<const float> slice(std::span<const float> s, int rate, float from, float to) {
    auto first = std::min(s.size(), static_cast<std::size_t>(from * static_cast<float>(rate)));
    auto last = std::min(s.size(), static_cast<std::size_t>(to * static_cast<float>(rate)));
    return s.subspan(first, last - first);
}

// Loudness in consecutive windows.
inline std::vector<float> window_rms(std::span<const float> s, std::size_t window) {
    std::vector<float> out;
    for (std::size_t i = 0; i + window <= s.size(); i += window)
        out.push_back(rms(s.subspan(i, window)));
    return out;
}

// Times the loudness rises through half its maximum: separate bursts.
inline int burst_count(std::span<const float> s, int rate) {
    std::vector<float> levels = window_rms(s, static_cast<std::size_t>(rate / 200));
    float top = *std::max_element(levels.begin(), levels.end());
    int bursts = 0;
    bool loud = false;
    for (float level : levels) {
        if (!loud && level > 0.5f * top) ++bursts;
        loud = level > 0.5f * top;
    }
    return bursts;
}

// Mean squared magnitude at one frequency (Goertzel), comparable between slices.
inline float power_at(std::span<const float> s, int rate, float hz) {
    float k = 2 * std::cos(2 * std::numbers::pi_v<float> * hz / static_cast<float>(rate));
    float a = 0, b = 0;
    for (float x : s) {
        float next = x + k * a - b;
        b = a;
        a = next;
    }
    return (a * a + b * b - k * a * b) / static_cast<float>(s.size() * s.size());
}

// Largest step between neighbouring samples.
inline float largest_step(std::span<const float> s) {
    float step = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
}

} // namespace engine::testing
