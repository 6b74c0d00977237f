#pragma once
// AdBaner: marks the hangar's banner slot in scene data; the banner itself is
// the SDK's, drawn over the screen, so the slot does nothing.

#include "engine/scene/Behaviour.hpp"

namespace game {

class AdBaner : public engine::Behaviour {};

} // namespace game
