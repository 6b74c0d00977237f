#include "game/base/Portal.hpp"

#include "engine/platform/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "game/state/SceneContract.hpp"

namespace game {

void Portal::on_enable() {
    admob = world().find_object_of_type<Advertising>();
}

// Without an advertising controller the way on is still open: straight to "Galaxy".
void Portal::on_trigger_enter(engine::Collider& other) {
    if (!other.object().compare_tag(tag::Player)) return;
    if (admob) return admob->NextLevel();
    if (auto* scenes = world().system<engine::SceneManager>()) scenes->load(scene::Galaxy);
}

} // namespace game
