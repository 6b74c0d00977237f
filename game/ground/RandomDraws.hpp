#pragma once
// The ground objects' random draws, from the world's seeded Random so that a
// seed replays the same collapse; a world without one draws the middle of
// the range.

#include "engine/platform/Random.hpp"
#include "engine/scene/World.hpp"

namespace game {

inline float draw_real(const engine::World& world, float min, float max) {
    auto* random = world.system<engine::Random>();
    return random ? random->range(min, max) : (min + max) / 2;
}

// A whole number from min up to, not including, max.
inline int draw_whole(const engine::World& world, int min, int max) {
    auto* random = world.system<engine::Random>();
    return random ? random->range(min, max) : min;
}

} // namespace game
