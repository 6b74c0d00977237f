// AirplanController's notices: the notice line and the pulsing minimap
// markers of the portal and the airliner.

#include "game/mission/AirplanController.hpp"

#include "engine/math/Scalar.hpp"
#include "game/mission/Minimap.hpp"
#include "game/mission/MissionScene.hpp"

namespace game {

using namespace mission_scene;

namespace {

// Two pulses a second of scaled time, from full size to double.
void pulse(engine::Image& marker, float time) {
    float s = 1 + engine::repeat(2 * time, 1);
    marker.transform().set_local_scale({s, s, s});
}

} // namespace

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
        pulse(*portalPoint, time());
        co_await engine::next_frame();
    }
}

void AirplanController::AirBuss(engine::Transform& A380) {
    start_sequence(ShowA380Pos(A380));
}

engine::Sequence AirplanController::ShowA380Pos(engine::Ref<engine::Transform> A380) {
    engine::Ref<engine::Image> marker = clone_shown(world(), portalPoint);
    while (marker) {
        if (!A380) { // the airliner is gone: so is its marker
            set_shown(marker, false);
            co_return;
        }
        pulse(*marker, time());
        marker->transform().set_local_position(minimap_position(A380->position()));
        co_await engine::next_frame();
    }
}

} // namespace game
