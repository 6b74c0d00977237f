#pragma once
// Data-file names of the mission controller and the minimap ground.

#include "engine/scene/ComponentRegistry.hpp"

namespace game {

void register_mission_components(engine::ComponentRegistry& components);

} // namespace game
