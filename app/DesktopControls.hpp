#pragma once
// DesktopControls: a keyboard and a gamepad on the HUD's controls, through
// ControlFingers, as a finger would work them (the mouse already is finger 0):
//
//   W / S, gamepad left stick up / down   push the nose down / pull it up
//   A / D, gamepad left stick left / right bank left / right
//   R / F, gamepad right / left trigger   throttle up / down
//   gamepad d-pad                          the arrow keys (rolls and loops)
//   Space, gamepad A                       the gun, while held
//   Enter, gamepad B                       a rocket
//   C, gamepad Y                           the rear view, while held
//   Left Shift, gamepad X                  the afterburner on or off
//   G, gamepad left shoulder               the landing gear
//   gamepad Start                          pause, as Esc
//
// The weapon, view, afterburner and gear keys hold the HUD's own button down
// with a finger while they are held, so each works exactly as a tap there.
// W/A/S/D move the joystick's knob, or tilt the device when the tilt control
// steers (the engine's desktop stand-in reads them then). The arrow keys need
// nothing here: the aircraft reads them itself.

#include "app/ControlFingers.hpp"
#include "app/HudButtons.hpp"
#include "engine/input/ScriptedInputSource.hpp"
#include "engine/scene/World.hpp"

#include <SDL.h>

namespace app {

class DesktopControls {
  public:
    explicit DesktopControls(engine::ScriptedInputSource& script)
        : script_(script), fingers_(script) {}
    ~DesktopControls();
    DesktopControls(const DesktopControls&) = delete;
    DesktopControls& operator=(const DesktopControls&) = delete;

    // Reads the keys and the pad as the last poll left them and queues this
    // frame's touches.
    void before_frame(engine::World& world, float unscaled_delta);
    // Whether the pad's Start went down since the last call (read while paused too).
    bool start_pressed();

  private:
    static constexpr float throttle_per_second = 0.75f;

    engine::Vec2 stick() const;
    float throttle_direction() const;
    void press_arrows();
    void press_buttons(engine::World& world);
    void find_pad();
    float pad_axis(SDL_GameControllerAxis axis) const;
    bool pad_button(SDL_GameControllerButton button) const;

    engine::ScriptedInputSource& script_;
    ControlFingers fingers_;
    HudButtons buttons_;
    SDL_GameController* pad_ = nullptr;
    bool arrows_down_[4] = {false, false, false, false};
    bool start_down_ = false;
};

} // namespace app
