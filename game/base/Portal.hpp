#pragma once
// Portal: the exit portal that opens after an accomplished level. The player
// flying into it asks the advertising controller for the way to "Galaxy"
// (an interstitial first when one is ready); without a controller "Galaxy"
// loads at once.

#include "engine/physics/Collider.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "game/state/Advertising.hpp"

namespace game {

class Portal : public engine::Behaviour {
  public:
    void on_enable() override;
    void on_trigger_enter(engine::Collider& other) override;

  private:
    engine::Ref<Advertising> admob;
};

} // namespace game
