#pragma once
// Data-file names of the animation library: the Animator component.

#include "engine/scene/AssetRegistry.hpp"
#include "engine/scene/ComponentRegistry.hpp"

namespace engine {

void register_anim_components(ComponentRegistry& components, AssetRegistry& assets);

} // namespace engine
