/*
 * Binds scene-set objects by name and uses one as a notice line, which Sar switches on and a
 * delayed OnDisableWorningText switches off.
 */
#include "game/mission/AirplanController.hpp"

#include "engine/ui/Text.hpp"

namespace game {

void AirplanController::describe(engine::Fields& f) {
    f("LeftRightHand", LeftRightHand)("UppHand", UppHand)("DownHand", DownHand);
    f("worning_text", worning_text);
}

void AirplanController::Sar(const std::string& text) {
    sarKrakelCout += 1;
    // Calls count even when no line is set; the fourth raises the count to 4 and stops here.
    if (sarKrakelCout > 3 || !worning_text) return;
    worning_text->set_active(true);
    invoke(&AirplanController::OnDisableWorningText, 4);
    if (auto* line = worning_text->get_component_in_children<engine::Text>(true)) line->text = text;
}

void AirplanController::OnDisableWorningText() {
    if (worning_text) worning_text->set_active(false);
}

} // namespace game
