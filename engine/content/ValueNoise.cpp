/*
 * Hashes lattice coordinates with the seed into repeatable values, blends the four around a point,
 * and sums octaves of that blend.
 */
#include "engine/content/ValueNoise.hpp"

#include <cmath>

namespace engine {

namespace {

std::uint32_t mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float smooth(float t) {
    return t * t * (3 - 2 * t);
}

} // namespace

float ValueNoise::lattice(int i, int j) const {
    std::uint32_t h = mix(seed_ ^ mix(static_cast<std::uint32_t>(i) * 0x9e3779b9u ^
                                      mix(static_cast<std::uint32_t>(j) + 0x632be5abu)));
    // The top 24 bits fit a float exactly, so the result can't round up to 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

float ValueNoise::at(float x, float z) const {
    // floor rather than a plain cast keeps negatives right: -0.25 lies in cell -1, 0.75 of the way
    // across.
    float fx = std::floor(x), fz = std::floor(z);
    int i = static_cast<int>(fx), j = static_cast<int>(fz);
    float tx = smooth(x - fx), tz = smooth(z - fz);
    float a = lattice(i, j), b = lattice(i + 1, j);
    float c = lattice(i, j + 1), d = lattice(i + 1, j + 1);
    float bottom = a + (b - a) * tx, top = c + (d - c) * tx;
    return bottom + (top - bottom) * tz;
}

float ValueNoise::fractal(float x, float z, float scale, int octaves) const {
    float sum = 0, weight = 1, total = 0, frequency = 1 / scale;
    for (int o = 0; o < octaves; ++o) {
        // Each octave is offset so their lattices do not line up.
        float offset = 37.17f * static_cast<float>(o);
        sum += weight * at(x * frequency + offset, z * frequency - offset);
        total += weight;
        weight *= 0.5f;
        frequency *= 2;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; dividing by that keeps the sum in range.
    return total > 0 ? sum / total : 0;
}

} // namespace engine
