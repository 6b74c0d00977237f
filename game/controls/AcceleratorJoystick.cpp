/*
 * Turns device tilt into the steering axes shared through DataBase. Kalibrovka stores the neutral
 * z, and update subtracts it from each later reading.
 */
#include "game/controls/AcceleratorJoystick.hpp"

#include "engine/input/Input.hpp"
#include "engine/math/Scalar.hpp"
#include "engine/scene/World.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/Lookup.hpp"
#include "game/state/SavedKeys.hpp"

namespace game {

void AcceleratorJoystick::describe(engine::Fields& f) {
    f("FirePulemetBitton", FirePulemetBitton)("FirePulemetBitton2", FirePulemetBitton2);
}

void AcceleratorJoystick::operations(engine::Operations& o) {
    o("Kalibrovka", &AcceleratorJoystick::Kalibrovka);
}

void AcceleratorJoystick::start() {
    if (read_saved(world(), saved::Control) == 0) {
        object().set_active(false);
        // Returning here leaves the fire buttons and the neutral tilt untouched.
        return;
    }
    if (FirePulemetBitton2) FirePulemetBitton2->set_active(true);
    if (FirePulemetBitton) FirePulemetBitton->set_active(false);
    Kalibrovka();
}

void AcceleratorJoystick::update() {
    auto* input = world().system<engine::Input>();
    if (!input) return;
    engine::Vec3 a = input->acceleration();
    // Hundredths make the axes move in steps of 0.04.
    DataBase::horizontal = engine::clamp(4 * engine::round_to_hundredth(a.x), -1, 1);
    // A tilt of 0.12 from neutral gives 0.48; from 0.25 on the axis is at its full 1. Only pitch
    // has a neutral, so roll is measured from zero.
    DataBase::vertical = engine::clamp(4 * engine::round_to_hundredth(a.z - kalibrovka), -1, 1);
}

void AcceleratorJoystick::Kalibrovka() {
    if (auto* input = world().system<engine::Input>()) kalibrovka = input->acceleration().z;
}

} // namespace game
