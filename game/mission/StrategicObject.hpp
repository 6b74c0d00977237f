#pragma once
// StrategicObject: a base the player defends, as the mission's registry of
// strategic objects holds it (AirplanController::AddtStrategObj). The
// behaviour itself (antenna, armour, health bar, its destruction) is the
// ground defences' Strategic, which derives from this type, so the mission
// needs nothing of the ground folder. The registry only tells entries apart
// and notices when their object is gone.

#include "engine/scene/Behaviour.hpp"

namespace game {

class StrategicObject : public engine::Behaviour {};

} // namespace game
