#pragma once
// HomingRocket: a rocket as the aircraft that launches it sees it. The rocket
// behaviour (in the combat folder) implements it, so the aircraft needs
// nothing of that folder; an enemy fighter's flares retarget it through
// `target`.

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Transform.hpp"

namespace game {

class HomingRocket : public engine::Behaviour {
  public:
    // What the rocket homes on; empty flies straight.
    engine::Ref<engine::Transform> target;

    // Called once by the launch, right after the clone and before the
    // rocket's first frame: the target (may be empty) and the launch speed.
    virtual void GetData(engine::Ref<engine::Transform> _target, float _speed) = 0;
};

} // namespace game
