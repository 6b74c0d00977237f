#pragma once
// ControlFingers: the HUD's own controls worked by code, as a player's
// fingers work them, for the desktop keys and the autopilot. One finger holds
// the joystick's knob (when the tilt control steers instead, the device is
// tilted); another presses the throttle slider "Engine" and slides it. The
// touches go through the scripted input source, so the UI routes them to the
// widgets like any other and the game reads the same axes and slider.
//
// Call the setters before each frame; each queues at most one touch event per
// finger for that frame. Widget positions are read as the last frame left them.

#include "engine/input/ScriptedInputSource.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Slider.hpp"
#include "game/controls/AcceleratorJoystick.hpp"
#include "game/controls/Joystick.hpp"

#include <array>
#include <initializer_list>
#include <optional>

namespace app {

class ControlFingers {
  public:
    // High ids: the mouse is finger 0 and real fingers take the lowest free ids.
    static constexpr int stick_finger = 20;
    static constexpr int throttle_finger = 21;
    static constexpr int tap_finger = 22;
    static constexpr int first_button_finger = 23;
    static constexpr int button_fingers = 8;

    explicit ControlFingers(engine::ScriptedInputSource& script) : script_(script) {
        for (int i = 0; i < button_fingers; ++i)
            buttons_[static_cast<std::size_t>(i)].id = first_button_finger + i;
    }

    // Stick axes from -1 to 1 (x banks right, y raises the nose); nothing lets go.
    void set_stick(engine::World& world, std::optional<engine::Vec2> axes);
    // The throttle's value wanted, 0 to 1; nothing lets go of the slider.
    void set_throttle(engine::World& world, std::optional<float> value);

    // Taps the first of `controls` that a press where it is would reach:
    // down this call, up the next; nulls are skipped.
    void tap(engine::World& world, std::initializer_list<const engine::Object*> controls);
    // Holds `control` with button finger `slot` (0 to button_fingers - 1)
    // while `down`: pressed once a press there would reach it, let go when not
    // down or when the control is null. A press let go over it is a click.
    void press(engine::World& world, int slot, const engine::Object* control, bool down);

    // The throttle's value now, or nothing in a scene without one.
    std::optional<float> throttle(const engine::World& world);

  private:
    struct Finger {
        int id;
        bool down = false;
        engine::Vec2 at;
    };

    engine::Slider* slider(const engine::World& world);
    void tilt(engine::World& world, engine::Vec2 axes);
    void touch(Finger& finger, engine::Vec2 press_at, engine::Vec2 move_to);
    void let_go(Finger& finger);

    engine::ScriptedInputSource& script_;
    Finger stick_{stick_finger, false, {}};
    Finger throttle_{throttle_finger, false, {}};
    Finger tap_{tap_finger, false, {}};
    std::array<Finger, button_fingers> buttons_{};
    bool tilted_ = false;
    engine::Ref<engine::Slider> slider_;
    engine::Ref<game::Joystick> joystick_;
    engine::Ref<game::AcceleratorJoystick> tilt_control_;
};

} // namespace app
