// AirplanController's notices: the notice line and the portal's minimap marker.

#include "game/mission/AirplanController.hpp"

#include "engine/math/Scalar.hpp"
#include "game/mission/Minimap.hpp"
#include "game/mission/MissionScene.hpp"

namespace game {

using namespace mission_scene;

void AirplanController::Sar(const std::string& text) {
    sarKrakelCout += 1;
    if (sarKrakelCout > 3 || !worning_text) return;
    worning_text->set_active(true);
    invoke(&AirplanController::OnDisableWorningText, 4);
    if (auto* line = worning_text->get_component_in_children<engine::Text>(true)) line->text = text;
}

void AirplanController::OnDisableWorningText() {
    set_shown(worning_text, false);
}

engine::Sequence AirplanController::ShowPortalPos(engine::Vec3 pos) {
    set_shown(portalPoint, true);
    if (portalPoint) portalPoint->transform().set_local_position(minimap_position(pos));
    while (portalPoint) {
        float s = 1 + engine::repeat(2 * time(), 1); // two pulses a second
        portalPoint->transform().set_local_scale({s, s, s});
        co_await engine::next_frame();
    }
}

} // namespace game
