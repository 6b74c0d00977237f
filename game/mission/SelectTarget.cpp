/*
 * Turns a click on an enemy's marker into a call to the mission controller's GetTarget(), passing
 * the enemy and the marker's image.
 */
#include "game/mission/SelectTarget.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Image.hpp"
#include "game/mission/AirplanController.hpp"

namespace game {

void SelectTarget::describe(engine::Fields& f) {
    f("target", target);
}

void SelectTarget::start() {
    btn = object().get_component<engine::Button>();
    if (btn) {
        // The listener holds a Ref and tests it, so a click after this component is gone does
        // nothing.
        engine::Ref<SelectTarget> self(this);
        btn->on_click.add_listener([self] {
            if (self) self->OnClick();
        });
    }
    airplanController = world().find_object_of_type<AirplanController>();
}

void SelectTarget::OnClick() {
    if (airplanController)
        airplanController->GetTarget(target, object().get_component<engine::Image>());
}

} // namespace game
