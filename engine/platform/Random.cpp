#include "engine/platform/Random.hpp"

namespace engine {

int Random::range(int min, int max) {
    if (max <= min) return min;
    std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Draws past the last whole multiple of span would favour small results.
    std::uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    std::uint32_t draw = generator_();
    while (draw >= limit)
        draw = generator_();
    return static_cast<int>(static_cast<std::int64_t>(min) + draw % span);
}

float Random::value() {
    constexpr std::uint32_t top = (1u << 24) - 1; // 24 bits: every value is exact in a float
    return static_cast<float>(generator_() >> 8) / static_cast<float>(top);
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

} // namespace engine
