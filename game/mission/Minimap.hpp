#pragma once
// The minimap's scale: ±1000 world units around the arena centre (1000, 1000)
// show as ±100 units on the minimap panel. Markers are placed by local
// position under the panel.

#include "engine/math/Vec3.hpp"

namespace game {

inline engine::Vec3 minimap_position(engine::Vec3 world) {
    return {(world.x - 1000) / 10, (world.z - 1000) / 10, 0};
}

} // namespace game
