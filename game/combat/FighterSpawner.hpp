#pragma once
// FighterSpawner: what a fighter tells the carrier that launched it when it is
// lost, so the carrier can release a replacement. The UFO implements it; a
// fighter placed in the scene has none.

#include "engine/scene/Behaviour.hpp"

namespace game {

class FighterSpawner : public engine::Behaviour {
  public:
    virtual void InstantEnemi(int count) = 0;
};

} // namespace game
