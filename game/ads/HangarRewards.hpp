#pragma once
// HangarRewards: what the advertising controller pays out in the hangar. The
// hangar behaviour implements it, so the controller finds it by this type and
// the hangar may use the controller (its banner) without a loop between them.

#include "engine/scene/Behaviour.hpp"

namespace game {

class HangarRewards : public engine::Behaviour {
  public:
    // A rewarded advertisement watched in "Menu" has paid out: +25 bonus rockets.
    virtual void Reward() = 0;
};

} // namespace game
