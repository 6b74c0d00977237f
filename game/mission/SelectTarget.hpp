#pragma once
// SelectTarget: on an enemy's on-screen marker (the mission controller adds it
// when the enemy registers); tapping the marker selects that enemy as the
// target.
//
//   start  takes the marker's button and listens to its clicks, and finds the
//          mission controller

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/Button.hpp"

namespace game {

class AirplanController;

class SelectTarget : public engine::Behaviour {
  public:
    engine::Ref<AirplanController> airplanController;
    engine::Ref<engine::Transform> target; // the enemy this marker stands for
    engine::Ref<engine::Button> btn;

    void describe(engine::Fields& f) override;
    void start() override;
    void OnClick();
};

} // namespace game
