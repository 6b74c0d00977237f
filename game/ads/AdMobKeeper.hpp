#pragma once
// AdMobKeeper: every scene finds the one advertising controller. When a scene
// has loaded (System::scene_loaded: its objects are awake, none has started)
// it makes a controller if there is none, so a game scene entered straight
// from the command line still reaches one; otherwise it tells the kept
// controller which scene came, so it redoes its hangar steps in "Menu".

#include "engine/scene/System.hpp"

#include <string>

namespace game {

class AdMobKeeper : public engine::System {
  public:
    void scene_loaded(engine::World& world, const std::string& scene_name) override;
};

} // namespace game
