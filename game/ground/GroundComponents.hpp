#pragma once
// Data-file names of the ground defences' and targets' component types.

#include "engine/scene/ComponentRegistry.hpp"

namespace game {

void register_ground_components(engine::ComponentRegistry& components);

} // namespace game
