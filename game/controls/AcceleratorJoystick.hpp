#pragma once
// AcceleratorJoystick: steering by tilting the device, on an object of a game
// scene's user interface.
//
// start (first frame) switches the object off unless "Control" is 1; when it
// stays on, it swaps the joystick's fire button for the tilt one and takes the
// way the device is held as neutral for the pitch axis. Then every frame
// update writes DataBase::horizontal and DataBase::vertical from the device's
// acceleration, to the nearest hundredth, times 4, clamped to [-1, 1].

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Operations.hpp"
#include "engine/scene/Ref.hpp"

namespace game {

class AcceleratorJoystick : public engine::Behaviour {
  public:
    float kalibrovka = 0;                           // neutral z of the acceleration
    engine::Ref<engine::Object> FirePulemetBitton;  // fire button for the touch joystick
    engine::Ref<engine::Object> FirePulemetBitton2; // fire button placed for tilt play

    void describe(engine::Fields& f) override;
    // Kalibrovka, for the calibration button.
    void operations(engine::Operations& o) override;
    void start() override;
    void update() override;

    // The calibration button: the device's current tilt becomes neutral for pitch.
    void Kalibrovka();
};

} // namespace game
