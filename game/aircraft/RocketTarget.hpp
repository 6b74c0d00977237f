#pragma once
// RocketTarget: a target that reacts to a rocket launched at it (an enemy
// fighter drops flares). The reacting behaviour implements it, so the
// aircraft's launch needs nothing of its folder.

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Transform.hpp"
#include "game/aircraft/HomingRocket.hpp"

namespace game {

class RocketTarget : public engine::Behaviour {
  public:
    // Told by the launch: `aircraft` launched `rocket` at this target.
    virtual void Worning(engine::Ref<engine::Transform> aircraft,
                         engine::Ref<HomingRocket> rocket) = 0;
};

} // namespace game
