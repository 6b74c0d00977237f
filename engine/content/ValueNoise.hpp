#pragma once
// ValueNoise: smooth seeded noise over the plane, the same for a seed on every
// machine (integer hashing, no global random state), so a recipe's terrain is
// part of the data.

#include <cstdint>

namespace engine {

class ValueNoise {
  public:
    explicit ValueNoise(std::uint32_t seed) : seed_(seed) {}

    // A value in [0, 1) for a lattice point.
    float lattice(int i, int j) const;
    // Smoothly interpolated lattice values, one lattice cell per unit, in [0, 1].
    float at(float x, float z) const;
    // Octaves at doubling frequency and halving weight, normalised to [0, 1];
    // `scale` world units per lattice cell of the first octave.
    float fractal(float x, float z, float scale, int octaves) const;

  private:
    std::uint32_t seed_;
};

} // namespace engine
