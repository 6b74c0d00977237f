/*
 * Binds each control and camera behaviour to the string that data files use for it, so renaming a
 * string breaks existing data.
 */
#include "game/controls/ControlsComponents.hpp"

#include "game/controls/AcceleratorJoystick.hpp"
#include "game/controls/Cameratest.hpp"
#include "game/controls/Joystick.hpp"
#include "game/controls/Test.hpp"

namespace game {

void register_controls_components(engine::ComponentRegistry& components) {
    components.add<AcceleratorJoystick>("AcceleratorJoystick");
    components.add<Cameratest>("Cameratest");
    components.add<Joystick>("Joystick");
    components.add<Test>("Test");
}

} // namespace game
