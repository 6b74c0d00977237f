#pragma once
// Data-file names of the audio library: the AudioSource component and the
// "clip" asset kind ("clip:machine_gun" names a synthesised clip).

#include "engine/scene/AssetRegistry.hpp"
#include "engine/scene/ComponentRegistry.hpp"

namespace engine {

void register_audio_components(ComponentRegistry& components, AssetRegistry& assets);

} // namespace engine
