#include "app/Autopilot.hpp"

#include "engine/math/Scalar.hpp"
#include "game/aircraft/Aeroplan.hpp"
#include "game/state/SceneContract.hpp"

#include <cmath>

namespace app {

namespace {

constexpr float climb_pitch = 12; // degrees, nose up
constexpr float max_bank_axis = 0.3f;

// Degrees above the horizon the nose points.
float pitch_of(const engine::Transform& t) {
    return std::asin(engine::clamp(t.forward().y, -1, 1)) * engine::rad_to_deg;
}

// Heading in degrees, turning right positive (from +Z toward +X).
float heading_of(engine::Vec3 direction) {
    return std::atan2(direction.x, direction.z) * engine::rad_to_deg;
}

float wrap_180(float degrees) {
    while (degrees > 180)
        degrees -= 360;
    while (degrees < -180)
        degrees += 360;
    return degrees;
}

// The stick's y that steers the nose toward `pitch` degrees.
float pitch_axis(const engine::Transform& plane, float pitch) {
    return engine::clamp((pitch - pitch_of(plane)) * 0.12f, -0.6f, 0.6f);
}

} // namespace

void Autopilot::before_frame(engine::World& world) {
    engine::Object* player = world.find_with_tag(game::tag::Player);
    auto* plane = player ? player->get_component<game::Aeroplan>() : nullptr;
    if (!spawn_height_) {
        if (engine::Object* spawn = world.find(game::name::StatrPosition))
            spawn_height_ = spawn->transform().position().y;
    }
    std::optional<float> throttle = fingers_.throttle(world);
    fingers_.set_throttle(world,
                          throttle && *throttle < 1 ? std::optional<float>(1) : std::nullopt);
    fingers_.tap(world, plane ? shown_prompt(*plane) : nullptr);
    // A hard knock clears `active` but the aircraft flies on: steer while it is switched on.
    if (!plane || !plane->object().active_in_hierarchy())
        return fingers_.set_stick(world, std::nullopt);
    const engine::Transform& t = player->transform();
    float above_spawn = t.position().y - spawn_height_.value_or(t.position().y);
    if (phase_ == Phase::TakeOff && above_spawn > circuit_from) phase_ = Phase::Circuit;
    float speed_fraction = plane->maxSpeed > 0 ? plane->speed / plane->maxSpeed : 0;
    fingers_.set_stick(world, phase_ == Phase::TakeOff ? take_off(t, speed_fraction) : circuit(t));
}

const engine::Object* Autopilot::shown_prompt(const game::Aeroplan& plane) {
    for (const engine::Ref<engine::Object>* hand :
         {&plane.LeftRightHand, &plane.UppHand, &plane.DownHand}) {
        if (*hand && (*hand)->active_in_hierarchy()) return hand->get();
    }
    return nullptr;
}

engine::Vec2 Autopilot::take_off(const engine::Transform& plane, float speed_fraction) const {
    if (speed_fraction < 0.75f) return {0, 0};
    return {0, pitch_axis(plane, climb_pitch)};
}

// Aims along the circle, leaning in or out by how far off it the aircraft is.
engine::Vec2 Autopilot::circuit(const engine::Transform& plane) const {
    engine::Vec3 p = plane.position();
    engine::Vec3 out{p.x - arena_centre.x, 0, p.z - arena_centre.z};
    float distance = out.length();
    engine::Vec3 radial = distance > 1 ? out / distance : engine::Vec3{0, 0, 1};
    engine::Vec3 tangent{radial.z, 0, -radial.x}; // clockwise from above: a right turn
    float off = engine::clamp((distance - circuit_radius) / 150, -1, 1);
    engine::Vec3 wanted = tangent - radial * off;
    float turn = wrap_180(heading_of(wanted) - heading_of(plane.forward()));
    float bank = engine::clamp(turn * 0.02f, -max_bank_axis, max_bank_axis);
    float pitch = engine::clamp((cruise_height - p.y) * 0.2f, -8, climb_pitch);
    return {bank, pitch_axis(plane, pitch)};
}

} // namespace app
