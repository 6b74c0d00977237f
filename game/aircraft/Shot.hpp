#pragma once
// Shot: the gun's bullet as the aircraft sees it. The bullet behaviour (in the
// combat folder) implements it; the gun sets the template's speed before each
// clone, so the clone carries it.

#include "engine/scene/Behaviour.hpp"

namespace game {

class Shot : public engine::Behaviour {
  public:
    // The shooter's own speed, which the shot carries (units a second).
    float speed = 0;
};

} // namespace game
