#pragma once
// Random: seeded random numbers for game code. The same seed gives the same
// draws on every platform: the generator is mt19937, whose sequence the
// standard fixes, and the ranges below are computed here rather than by the
// library's distributions, which differ between implementations.

#include "engine/scene/System.hpp"

#include <cstdint>
#include <random>

namespace engine {

class Random : public System {
  public:
    explicit Random(std::uint32_t seed) : generator_(seed) {}

    void reseed(std::uint32_t seed) { generator_.seed(seed); }

    // A whole number from min up to, not including, max; min when max <= min.
    int range(int min, int max);
    // A real from min to max, both included.
    float range(float min, float max);
    // A real from 0 to 1, both included.
    float value();

  private:
    std::mt19937 generator_;
};

} // namespace engine
