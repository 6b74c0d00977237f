#pragma once
// AirplanController: the mission controller, one per game scene; behaviours
// that report to it find it by type. So far it holds what the player's
// aircraft uses: the training hands it shows on level 1, the player's
// transform it is handed, and the notice line.

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"

#include <string>

namespace game {

class AirplanController : public engine::Behaviour {
  public:
    // --- Fields, in the game's declaration order ---
    engine::Ref<engine::Transform> playerPlan;
    engine::Ref<engine::Object> LeftRightHand;
    engine::Ref<engine::Object> UppHand;
    engine::Ref<engine::Object> DownHand;
    engine::Ref<engine::Object> worning_text; // notice line with a text element
    int sarKrakelCout = 0;                    // notices shown in this mission

    void describe(engine::Fields& f) override;

    // Shows `text` on the notice line for 4 s; only the first three notices of
    // a mission are shown.
    void Sar(const std::string& text);
    // Scheduled by Sar.
    void OnDisableWorningText();
};

} // namespace game
