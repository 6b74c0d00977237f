#pragma once
// Data-file names of the advertising controller and the banner slot.

#include "engine/scene/ComponentRegistry.hpp"

namespace game {

void register_ads_components(engine::ComponentRegistry& components);

} // namespace game
