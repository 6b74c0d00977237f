#pragma once
// PanelSwitch: lets the menu's buttons open and close its windows (settings,
// the buy confirmation) from data:
//   "on_click": [{ "target": "@Menu panels", "operation": "Show", "argument": "@Settings" }]

#include "engine/scene/Behaviour.hpp"

namespace game {

class PanelSwitch : public engine::Behaviour {
  public:
    void operations(engine::Operations& o) override;

    void Show(engine::Object* panel);
    void Hide(engine::Object* panel);
};

} // namespace game
