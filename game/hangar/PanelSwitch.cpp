/*
 * Registers two operations by string name, each setting the active state of the object it is
 * handed; a null argument changes nothing.
 */
#include "game/hangar/PanelSwitch.hpp"

#include "engine/scene/Object.hpp"
#include "engine/scene/Operations.hpp"

namespace game {

void PanelSwitch::operations(engine::Operations& o) {
    o("Show", &PanelSwitch::Show)("Hide", &PanelSwitch::Hide);
}

void PanelSwitch::Show(engine::Object* panel) {
    if (panel) panel->set_active(true);
}

void PanelSwitch::Hide(engine::Object* panel) {
    if (panel) panel->set_active(false);
}

} // namespace game
