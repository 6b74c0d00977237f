#include "game/base/Portal.hpp"

#include "engine/scene/World.hpp"
#include "game/state/SceneContract.hpp"

namespace game {

void Portal::on_enable() {
    admob = world().find_object_of_type<Advertising>();
}

void Portal::on_trigger_enter(engine::Collider& other) {
    if (other.object().compare_tag(tag::Player) && admob) admob->NextLevel();
}

} // namespace game
