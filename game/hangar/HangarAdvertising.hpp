#pragma once
// HangarAdvertising: what the hangar asks of the advertising controller. The
// controller implements it, so the hangar finds it by this type and needs
// nothing of the advertising folder (which calls Angar::Reward in turn).

#include "engine/scene/Behaviour.hpp"

namespace game {

class HangarAdvertising : public engine::Behaviour {
  public:
    // A mission is about to load: the banner goes.
    virtual void DestroyBaner() = 0;
};

} // namespace game
