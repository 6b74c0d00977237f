#pragma once
// Autopilot: flies and fights in the player's aircraft through the player's
// own controls (ControlFingers: the throttle slider, the joystick's knob or
// the tilt, the HUD's gun, rocket and afterburner buttons, and the arrow keys
// for the half loop and the split-S); it reads where the aircraft
// and the registered enemies are, and never writes to either.
//
//   take-off  full throttle, wings level; from three quarters of top speed the
//             nose comes up to a gentle climb
//   circuit   from 25 units above the spawn point, while no enemy is
//             registered: a right-hand circle of circuit_radius around the
//             arena centre, at cruise_height, the bank and pitch held small
//   attack    toward the nearest robot (it marches on a base, and a lost base
//             loses the mission), else the nearest escort still in reach (it
//             leaves the dome with its airliner), else the target the
//             mission tracks, else the nearest registered enemy; a fighter
//             chased for long without a kill waits while a ground target is
//             there. It aims at the middle of the target's hit volume, ahead
//             by its velocity over the bullets' flight; the gun while that
//             point sits in the sight; a rocket at each lock on a fighter, at
//             a ground target only near the nose and one at a time, never at
//             a robot; a half loop (or a split-S when high) when the target
//             is far behind; away for a moment when closer than
//             break_off_within
//   dive      on a target on or near the ground, by heading and pitch, down
//             to a clearance that leaves room to pull out, more when steeper;
//             passes fly out, inward near the dome's edge, and run in again
//   evade     across the nose of an enemy whose radar cone it is in or near
//             (its guns fire only there), climbing, on afterburner; one
//             near its own nose is met head on and passed beside
//   extend    away from a fighter on its tail, level, on afterburner (it
//             flies faster than they do), then back at it head on
//   clear     always: pulls up near the ground, keeps off the carriers'
//             shells and turns back toward the arena centre near the dome's
//             edge
//   prompts   a training prompt, the marker the first level's hand points
//             at and the new-aircraft notice are tapped, as a player would
//
// Call before_frame before each frame.

#include "app/ControlFingers.hpp"
#include "app/HudButtons.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/World.hpp"

#include <array>
#include <optional>
#include <vector>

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
    static constexpr float dive_clearance = 15;   // in a dive on a ground target, when level
    static constexpr float highest = 450;         // world height
    static constexpr float gun_range = 220;
    static constexpr float gun_cone = 4; // degrees off the nose

    explicit Autopilot(engine::ScriptedInputSource& script) : script_(script), fingers_(script) {}

    void before_frame(engine::World& world);

  private:
    enum class Phase { TakeOff, Flying };

    // The stick for this frame, from the aircraft's pose and speed.
    engine::Vec2 take_off(const engine::Transform& plane, float speed_fraction) const;
    engine::Vec2 circuit(const engine::Transform& plane) const;
    engine::Vec2 attack(const engine::Transform& plane, engine::Vec3 target) const;
    engine::Vec2 away_from(const engine::Transform& plane, engine::Vec3 from) const;
    bool ground_pass(const engine::Transform& plane, engine::Vec3 target);
    // What a pass flies out away from, for `target`.
    static engine::Vec3 run_out_from(engine::Vec3 target);
    // Level at `height` above the ground, away from `from`.
    engine::Vec2 away_from_level(const engine::Transform& plane, engine::Vec3 from,
                                 float height) const;
    engine::Vec2 evade(const engine::Transform& plane, const engine::Transform& threat) const;
    static const engine::Transform* facing_threat(const game::AirplanController& mission,
                                                  const engine::Transform& plane, float within);
    // The stick that steers the nose toward `heading` (a horizontal direction)
    // at `pitch` degrees, kept clear of the ground and the dome's edge.
    engine::Vec2 steer(const engine::Transform& plane, engine::Vec3 heading, float pitch,
                       float max_bank) const;
    // What the aircraft fights now, or null.
    const engine::Transform* target(const game::AirplanController& mission,
                                    const engine::Transform& plane) const;
    // The nearest registered enemy that is `wanted`, or null.
    static const engine::Transform* nearest(const game::AirplanController& mission,
                                            const engine::Transform& plane,
                                            bool (*wanted)(const engine::Object&));
    static bool is_robot(const engine::Object& registered);
    static bool is_escort_in_reach(const engine::Object& registered);
    static bool is_on_the_ground(const engine::Object& registered);
    const engine::Transform* unless_chased_too_long(const game::AirplanController& mission,
                                                    const engine::Transform& plane,
                                                    const engine::Transform& aim, double now);
    static bool worth_a_rocket(const game::AirplanController& mission,
                               const engine::Transform& plane, const engine::Transform& locked);
    // The clearance under which the aircraft pulls up.
    float floor(const engine::Transform& plane) const;
    engine::Vec2 fight(const engine::Transform& plane, const game::Aeroplan& aircraft,
                       std::optional<engine::Vec3> lead, const engine::Transform* threat,
                       const engine::Transform* tail, double now);
    engine::Vec3 aim_point(engine::World& world, const engine::Transform& plane,
                           const engine::Transform& aim, const game::Aeroplan& aircraft);
    void fire(engine::World& world, const game::AirplanController* mission,
              const engine::Transform& plane, std::optional<engine::Vec3> aim);
    void hold_fire(engine::World& world);
    bool click(engine::World& world, int finger, const engine::Object* control, bool want);
    // The training prompt showing now, or null.
    static const engine::Object* shown_prompt(const game::Aeroplan& plane);
    // The new-aircraft notice showing now, or null.
    static const engine::Object* shown_notice(const game::AirplanController& mission);
    // The enemy marker the first level's pointing hand shows, or null.
    static const engine::Object* pointed_marker(const game::AirplanController& mission);

    engine::ScriptedInputSource& script_; // the arrow keys, for the half loop
    ControlFingers fingers_;
    HudButtons buttons_;
    Phase phase_ = Phase::TakeOff;
    std::optional<float> spawn_height_;
    engine::Ref<game::AirplanController> mission_;
    float clearance_ = 1e9f; // the ground below the aircraft, last frame
    double last_rocket_ = -1e9;
    double break_off_until_ = -1e9;
    double last_reverse_ = -1e9;
    bool extending_ = false; // flying out from a ground target to run in again
    bool low_ = false;       // the target is on or near the ground
    bool diving_ = false;    // on a low target, below and ahead
    std::vector<engine::Ref<engine::Transform>> carriers_; // the scene's, found once
    bool carriers_found_ = false;
    engine::Vec3 break_off_from_;
    const engine::Transform* last_aim_ = nullptr; // compared only, never read through
    const engine::Transform* chased_ = nullptr;   // compared only, never read through
    double chased_since_ = 0;
    engine::Vec3 last_aim_at_;
    double last_aim_time_ = 0;
    engine::Vec3 aim_velocity_;
    std::array<bool, 3> clicking_{}; // a button pressed for this one frame, by finger
};

} // namespace app
