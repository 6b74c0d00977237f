#pragma once
// Autopilot: flies the player's aircraft through the player's own controls
// (ControlFingers: the throttle slider and the joystick's knob, or the tilt
// when the tilt control steers); it reads where the aircraft is and how fast
// it goes, and never writes to it.
//
//   take-off  full throttle, wings level; from three quarters of top speed the
//             nose comes up to a gentle climb
//   circuit   from 25 units above the spawn point: a right-hand circle of
//             circuit_radius around the arena centre, at cruise_height, the
//             bank and pitch held small
//   prompts   a training prompt that shows is tapped, as a player would
//
// Call before_frame before each frame.

#include "app/ControlFingers.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/World.hpp"

#include <optional>

namespace game {
class Aeroplan;
}

namespace app {

class Autopilot {
  public:
    static constexpr engine::Vec3 arena_centre{1000, 0, 1000};
    static constexpr float circuit_radius = 450;
    static constexpr float cruise_height = 130; // world height
    static constexpr float circuit_from = 25;   // units above the spawn point

    explicit Autopilot(engine::ScriptedInputSource& script) : fingers_(script) {}

    void before_frame(engine::World& world);

  private:
    enum class Phase { TakeOff, Circuit };

    // The stick for this frame, from the aircraft's pose and speed.
    engine::Vec2 take_off(const engine::Transform& plane, float speed_fraction) const;
    engine::Vec2 circuit(const engine::Transform& plane) const;
    // The training prompt showing now, or null.
    static const engine::Object* shown_prompt(const game::Aeroplan& plane);

    ControlFingers fingers_;
    Phase phase_ = Phase::TakeOff;
    std::optional<float> spawn_height_;
};

} // namespace app
