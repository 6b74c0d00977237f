#pragma once
// Data-file names of bullets, rockets, enemy fighters and their parts, and
// the bullet rows of the receivers in this folder and the aircraft's.

#include "engine/scene/ComponentRegistry.hpp"

namespace game {

void register_combat_components(engine::ComponentRegistry& components);

} // namespace game
