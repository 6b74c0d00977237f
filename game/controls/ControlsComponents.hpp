#pragma once
// Data-file names of the controls' and the chase camera's component types.

#include "engine/scene/ComponentRegistry.hpp"

namespace game {

void register_controls_components(engine::ComponentRegistry& components);

} // namespace game
