#pragma once
// Data-file names of the base fixtures' and the space objects' component types.

#include "engine/scene/ComponentRegistry.hpp"

namespace game {

void register_fixture_components(engine::ComponentRegistry& components);

} // namespace game
