#pragma once

#include "engine/math/Scalar.hpp"

#include <cstdint>
#include <iosfwd>

namespace engine {

// RGBA with components nominally in [0, 1]; arithmetic acts on all four, alpha too,
// and does not clamp (fades and tints go through lerp).
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 1, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // 8-bit channels as the content tools write them, 255 being 1.
    static constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                               std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // 0xRRGGBB, opaque.
    static constexpr Color from_hex(std::uint32_t rrggbb) {
        return rgb(static_cast<std::uint8_t>(rrggbb >> 16), static_cast<std::uint8_t>(rrggbb >> 8),
                   static_cast<std::uint8_t>(rrggbb));
    }

    constexpr bool operator==(const Color&) const = default;
};

constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
constexpr Color operator*(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, Color c) {
    return c * s;
}
// Component-wise: tinting.
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

constexpr Color lerp(Color x, Color y, float t) {
    return x + (y - x) * clamp01(t);
}

std::ostream& operator<<(std::ostream& os, Color c);

} // namespace engine
