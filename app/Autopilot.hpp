#pragma once
// Autopilot: flies and fights in the player's aircraft through the player's
// own controls (ControlFingers: the throttle slider, the joystick's knob or
// the tilt, and the HUD's gun and rocket buttons); it reads where the aircraft
// and the registered enemies are, and never writes to either.
//
//   take-off  full throttle, wings level; from three quarters of top speed the
//             nose comes up to a gentle climb
//   circuit   from 25 units above the spawn point, while no enemy is
//             registered: a right-hand circle of circuit_radius around the
//             arena centre, at cruise_height, the bank and pitch held small
//   attack    toward the target the mission tracks, else the nearest
//             registered enemy; the gun while it sits in the sight, a rocket
//             each time the mission holds a lock
//   clear     always: pulls up near the ground and turns back toward the
//             arena centre near the dome's edge
//   prompts   a training prompt that shows is tapped, as a player would
//
// Call before_frame before each frame.

#include "app/ControlFingers.hpp"
#include "app/HudButtons.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/World.hpp"

#include <optional>

namespace game {
class Aeroplan;
class AirplanController;
} // namespace game

namespace app {

class Autopilot {
  public:
    static constexpr engine::Vec3 arena_centre{1000, 0, 1000};
    static constexpr float circuit_radius = 450;
    static constexpr float cruise_height = 130;   // world height
    static constexpr float circuit_from = 25;     // units above the spawn point
    static constexpr float edge_radius = 700;     // from the arena centre, well inside the dome
    static constexpr float lowest_clearance = 45; // above the ground below
    static constexpr float highest = 450;         // world height
    static constexpr float gun_range = 220;
    static constexpr float gun_cone = 4; // degrees off the nose

    explicit Autopilot(engine::ScriptedInputSource& script) : fingers_(script) {}

    void before_frame(engine::World& world);

  private:
    enum class Phase { TakeOff, Flying };

    // The stick for this frame, from the aircraft's pose and speed.
    engine::Vec2 take_off(const engine::Transform& plane, float speed_fraction) const;
    engine::Vec2 circuit(const engine::Transform& plane) const;
    engine::Vec2 attack(const engine::Transform& plane, engine::Vec3 target) const;
    // The stick that steers the nose toward `heading` (a horizontal direction)
    // at `pitch` degrees, kept clear of the ground and the dome's edge.
    engine::Vec2 steer(const engine::Transform& plane, engine::Vec3 heading, float pitch,
                       float max_bank) const;
    // What the aircraft fights now, or null.
    const engine::Transform* target(const game::AirplanController& mission,
                                    const engine::Transform& plane) const;
    void fire(engine::World& world, const game::AirplanController* mission,
              const engine::Transform& plane, const engine::Transform* target);
    void hold_fire(engine::World& world);
    // The training prompt showing now, or null.
    static const engine::Object* shown_prompt(const game::Aeroplan& plane);

    ControlFingers fingers_;
    HudButtons buttons_;
    Phase phase_ = Phase::TakeOff;
    std::optional<float> spawn_height_;
    engine::Ref<game::AirplanController> mission_;
    float clearance_ = 1e9f;   // the ground below the aircraft, last frame
    bool rocket_down_ = false; // the rocket button is held for this one frame
    double last_rocket_ = -1e9;
};

} // namespace app
