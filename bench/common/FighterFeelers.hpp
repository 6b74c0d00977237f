#pragma once
// The three feeler rays an enemy fighter casts every physics step, in its own
// axes (game/combat/EnemiFlight.cpp), for the benchmarks' Bullet-alone work.

#include "engine/math/Vec3.hpp"

#include <array>

namespace bench {

struct Feeler {
    engine::Vec3 direction; // not normalised
    float length;
};

inline const std::array<Feeler, 3> fighter_feelers{
    {{{0, -1, 1.5f}, 15}, {{-1, 0, 2}, 20}, {{1, 0, 2}, 20}}};

} // namespace bench
