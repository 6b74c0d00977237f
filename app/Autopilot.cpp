#include "app/Autopilot.hpp"

#include "engine/math/Scalar.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/aircraft/Aeroplan.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/SceneContract.hpp"

#include <cmath>

namespace app {

namespace {

constexpr float climb_pitch = 12; // degrees, nose up
constexpr float circuit_bank = 0.3f;
constexpr float attack_bank = 0.7f;
constexpr float rocket_every = 1.5f; // seconds of game time between presses
constexpr int gun_finger = 0;
constexpr int rocket_finger = 1;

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

float horizontal_distance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// How far below the aircraft the first thing not of the aircraft is (its own
// wings and gear are looked past).
float ground_below(engine::World& world, const engine::Transform& plane) {
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(world);
    engine::Vec3 from = plane.position();
    for (int i = 0; i < 4; ++i) {
        auto hit = physics.ray_cast(from, {0, -1, 0}, 1000);
        if (!hit) return 1e9f;
        const engine::Transform& hit_at = hit->object->transform();
        if (&hit_at != &plane && !hit_at.is_child_of(plane))
            return plane.position().y - hit->point.y;
        from = hit->point + engine::Vec3{0, -0.01f, 0};
    }
    return 1e9f;
}

} // namespace

void Autopilot::before_frame(engine::World& world) {
    engine::Object* player = world.find_with_tag(game::tag::Player);
    auto* plane = player ? player->get_component<game::Aeroplan>() : nullptr;
    if (!spawn_height_) {
        if (engine::Object* spawn = world.find(game::name::StatrPosition))
            spawn_height_ = spawn->transform().position().y;
    }
    if (!mission_) mission_ = world.find_object_of_type<game::AirplanController>();
    std::optional<float> throttle = fingers_.throttle(world);
    fingers_.set_throttle(world,
                          throttle && *throttle < 1 ? std::optional<float>(1) : std::nullopt);
    fingers_.tap(world, plane ? shown_prompt(*plane) : nullptr);
    // A hard knock clears `active` but the aircraft flies on: steer while it is switched on.
    if (!plane || !plane->object().active_in_hierarchy()) {
        hold_fire(world);
        return fingers_.set_stick(world, std::nullopt);
    }
    const engine::Transform& t = player->transform();
    clearance_ = ground_below(world, t);
    float above_spawn = t.position().y - spawn_height_.value_or(t.position().y);
    if (phase_ == Phase::TakeOff && above_spawn > circuit_from) phase_ = Phase::Flying;
    if (phase_ == Phase::TakeOff) {
        float speed_fraction = plane->maxSpeed > 0 ? plane->speed / plane->maxSpeed : 0;
        hold_fire(world);
        return fingers_.set_stick(world, take_off(t, speed_fraction));
    }
    const engine::Transform* aim = mission_ ? target(*mission_, t) : nullptr;
    fingers_.set_stick(world, aim ? attack(t, aim->position()) : circuit(t));
    fire(world, mission_.get(), t, aim);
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
    float pitch = engine::clamp((cruise_height - p.y) * 0.2f, -8, climb_pitch);
    return steer(plane, wanted, pitch, circuit_bank);
}

engine::Vec2 Autopilot::attack(const engine::Transform& plane, engine::Vec3 target) const {
    engine::Vec3 to = target - plane.position();
    float length = to.length();
    float elevation =
        length > 1 ? std::asin(engine::clamp(to.y / length, -1, 1)) * engine::rad_to_deg : 0;
    return steer(plane, {to.x, 0, to.z}, engine::clamp(elevation, -25, 25), attack_bank);
}

engine::Vec2 Autopilot::steer(const engine::Transform& plane, engine::Vec3 heading, float pitch,
                              float max_bank) const {
    engine::Vec3 p = plane.position();
    if (horizontal_distance(p, arena_centre) > edge_radius) {
        heading = engine::Vec3{arena_centre.x - p.x, 0, arena_centre.z - p.z};
        max_bank = attack_bank;
    }
    if (clearance_ < lowest_clearance) pitch = std::max(pitch, climb_pitch);
    if (p.y > highest) pitch = std::min(pitch, -5.0f);
    float turn = wrap_180(heading_of(heading) - heading_of(plane.forward()));
    // A steep bank near the ground trades height for the turn: keep it shallow there.
    if (clearance_ < lowest_clearance * 2) max_bank = std::min(max_bank, circuit_bank);
    float bank = engine::clamp(turn * 0.02f, -max_bank, max_bank);
    return {bank, pitch_axis(plane, pitch)};
}

// The target the mission tracks, else the nearest registered enemy.
const engine::Transform* Autopilot::target(const game::AirplanController& mission,
                                           const engine::Transform& plane) const {
    if (mission.Target) return mission.Target.get();
    const engine::Transform* nearest = nullptr;
    float best = 1e30f;
    for (const game::AirplanController::Enemies& entry : mission.enemis) {
        if (!entry.enemi || !entry.enemi->active_in_hierarchy()) continue;
        float d = engine::distance(entry.enemi->transform().position(), plane.position());
        if (d < best) {
            best = d;
            nearest = &entry.enemi->transform();
        }
    }
    return nearest;
}

void Autopilot::fire(engine::World& world, const game::AirplanController* mission,
                     const engine::Transform& plane, const engine::Transform* aim) {
    bool in_sight = false;
    if (aim) {
        engine::Vec3 to = aim->position() - plane.position();
        float length = to.length();
        float off =
            length > 0
                ? std::acos(engine::clamp(engine::dot(to / length, plane.forward()), -1, 1)) *
                      engine::rad_to_deg
                : 0;
        in_sight = length < gun_range && off < gun_cone;
    }
    fingers_.press(world, gun_finger, buttons_.shown(world, HudButton::Gun), in_sight);
    // A press this frame, let go the next: a click.
    double now = world.clock().time_precise();
    bool locked = mission && mission->targetZaxvachen && game::DataBase::maxRocket > 0;
    bool press = !rocket_down_ && locked && now - last_rocket_ >= rocket_every;
    const engine::Object* button = buttons_.shown(world, HudButton::Rocket);
    fingers_.press(world, rocket_finger, button, press);
    if (press && button) last_rocket_ = now;
    rocket_down_ = press && button;
}

void Autopilot::hold_fire(engine::World& world) {
    fingers_.press(world, gun_finger, nullptr, false);
    fingers_.press(world, rocket_finger, nullptr, false);
    rocket_down_ = false;
}

} // namespace app
