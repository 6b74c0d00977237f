#pragma once
// Data-file names of the carrier's, the robots' and the crawlers' component types.

#include "engine/scene/ComponentRegistry.hpp"

namespace game {

void register_base_components(engine::ComponentRegistry& components);

} // namespace game
