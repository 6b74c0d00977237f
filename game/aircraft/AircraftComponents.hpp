#pragma once
// Data-file names of the player aircraft's component types.

#include "engine/scene/ComponentRegistry.hpp"

namespace game {

void register_aircraft_components(engine::ComponentRegistry& components);

} // namespace game
