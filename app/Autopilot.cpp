#include "app/Autopilot.hpp"

#include "engine/math/Scalar.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/aircraft/Aeroplan.hpp"
#include "game/base/NLO.hpp"
#include "game/base/Robot.hpp"
#include "game/combat/Enemi.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/SceneContract.hpp"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr float climb_pitch = 12; // degrees, nose up
constexpr float circuit_bank = 0.3f;
constexpr float turn_gain = 0.05f; // stick per degree of heading to turn
constexpr float attack_bank = 1;
constexpr float bullet_base_speed = 100; // a bullet's own speed, on top of the aircraft's
constexpr float reverse_beyond = 120;    // degrees off the nose: a half loop turns back faster
constexpr float reverse_above = 30;      // clearance a half loop needs
constexpr float split_s_above = 150;     // clearance the split-S needs
constexpr float reverse_every = 8;       // seconds of game time between half loops
constexpr float reverse_inside = 550;    // from the arena centre
constexpr float threat_within = 80;      // an enemy's radar reaches 45 before its nose
constexpr float extend_within = 150;     // a fighter this close behind is outrun first
constexpr float cruise_clearance = 100;  // while outrunning one
constexpr float threat_cone = 35;        // degrees off its nose, its radar's 17 with room
constexpr float fine_aim_within = 30;
constexpr double velocity_window = 0.2;
constexpr float ground_below_by = 15;   // a target this far below is fought in passes
constexpr float overflown_within = 120; // horizontally, and off the nose: fly out
constexpr float run_in_from = 200;      // horizontally: turn in again
constexpr float run_in_height =
    70; // clearance to run in at // degrees off the nose: the pitch follows the sight

constexpr float head_on_within = 30;      // degrees off the nose
constexpr float head_on_pass_within = 50; // units: two seconds of closing

constexpr float rocket_every = 1.5f; // seconds of game time between presses
constexpr float rocket_cone = 15;    // degrees off the nose, at a ground target
constexpr double chase_for = 45;     // seconds of game time
constexpr double leave_for = 40;
constexpr float low_within = 30;          // of the ground below: fought in dives and passes
constexpr float dive_room_per_degree = 1; // clearance, for each degree of dive
constexpr float dive_cone = 45;           // degrees off the nose a ground target is dived on
constexpr float steepest_dive = 35;       // degrees
// The carrier's shell reaches 50 out and 13 above and below its centre.
constexpr float carrier_keep_out = 90; // horizontally
constexpr float carrier_keep_above = 35;
constexpr int gun_finger = 0;
constexpr int rocket_finger = 1;
constexpr int afterburner_finger = 2;
constexpr float break_off_within = 25; // closer to the target than this turns away
constexpr float break_off_for = 1.5f;  // seconds of game time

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

// Degrees between the nose and the way to `point`.
float off_nose(const engine::Transform& plane, engine::Vec3 point) {
    engine::Vec3 to = point - plane.position();
    float length = to.length();
    if (length <= 0) return 0;
    return std::acos(engine::clamp(engine::dot(to / length, plane.forward()), -1, 1)) *
           engine::rad_to_deg;
}

float horizontal_distance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// How far below `plane` the first thing not of it is (an aircraft's own wings
// and gear are looked past).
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

// A walker's or a turret's place is at its feet; its hit volume stands on it.
engine::Vec3 hit_centre(const engine::Transform& target) {
    const auto* volume = target.object().get_component<engine::Collider>();
    return volume ? target.transform_point(volume->center) : target.position();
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
    if (!carriers_found_) {
        for (game::NLO* carrier : world.find_objects_of_type<game::NLO>())
            carriers_.push_back(carrier->transform());
        carriers_found_ = true;
    }
    std::optional<float> throttle = fingers_.throttle(world);
    fingers_.set_throttle(world,
                          throttle && *throttle < 1 ? std::optional<float>(1) : std::nullopt);
    // The notice first: it lies over the markers and the prompts. A prompt
    // under the tutorial pointer waits until the pointer's marker is tapped.
    fingers_.tap(world, {mission_ ? shown_notice(*mission_) : nullptr,
                         plane ? shown_prompt(*plane) : nullptr,
                         mission_ ? pointed_marker(*mission_) : nullptr});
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
    const engine::Transform* threat =
        mission_ ? facing_threat(*mission_, t, threat_within) : nullptr;
    const engine::Transform* tail = mission_ ? facing_threat(*mission_, t, extend_within) : nullptr;
    if (tail && off_nose(t, tail->position()) < reverse_beyond) tail = nullptr;
    const engine::Transform* aim = mission_ ? nearest(*mission_, t, is_robot) : nullptr;
    if (!aim && mission_) aim = nearest(*mission_, t, is_escort_in_reach);
    if (!aim && mission_) aim = target(*mission_, t);
    double now = world.clock().time_precise();
    if (aim && mission_) aim = unless_chased_too_long(*mission_, t, *aim, now);
    if (threat && off_nose(t, threat->position()) <= head_on_within) aim = threat;
    // Ground targets stand at or in the ground, where a ray down may miss it.
    low_ = aim && (is_on_the_ground(aim->object()) || ground_below(world, *aim) < low_within);
    diving_ = low_ && aim->position().y < t.position().y - ground_below_by &&
              off_nose(t, aim->position()) < dive_cone;
    std::optional<engine::Vec3> lead;
    if (aim) lead = aim_point(world, t, *aim, *plane);
    if (aim && engine::distance(aim->position(), t.position()) < break_off_within) {
        break_off_until_ = now + break_off_for;
        break_off_from_ = aim->position();
    }
    fingers_.set_stick(world, fight(t, *plane, lead, threat, tail, now));
    fire(world, mission_.get(), t, now < break_off_until_ ? std::nullopt : lead);
    bool burn =
        (threat || tail) && mission_ && !mission_->forsageValue && mission_->_forsage > 0.3f;
    click(world, afterburner_finger, buttons_.shown(world, HudButton::Afterburner), burn);
}

// In this order: a manoeuvre under way, a break-off from a target too close,
// a threat ahead, the target, the circuit.
engine::Vec2 Autopilot::fight(const engine::Transform& t, const game::Aeroplan& plane,
                              std::optional<engine::Vec3> lead, const engine::Transform* threat,
                              const engine::Transform* tail, double now) {
    if (plane.go) return {}; // a manoeuvre flies itself
    if (now < break_off_until_) return away_from(t, break_off_from_);
    // A threat near the nose is met head on (its guns reach 45, ours 220),
    // and passed beside it once close.
    if (threat) {
        float off = off_nose(t, threat->position());
        bool head_on = off <= head_on_within &&
                       engine::distance(threat->position(), t.position()) > head_on_pass_within;
        if (off < reverse_beyond && !head_on) return evade(t, *threat);
    }
    // A fighter on the tail turns slower and flies slower: outrun it, then
    // turn and meet it head on; out toward the dome's edge along the circuit.
    if (tail)
        return horizontal_distance(t.position(), arena_centre) < circuit_radius
                   ? away_from_level(t, tail->position(), cruise_clearance)
                   : circuit(t);
    if (!lead) return circuit(t);
    if (low_ && ground_pass(t, *lead))
        return away_from_level(t, run_out_from(*lead), run_in_height);
    // A target, or a threat, far behind: a half loop turns on it faster than a turn.
    float behind = off_nose(t, threat ? threat->position() : *lead);
    // While the training runs, its prompts ask for the manoeuvres. A half
    // loop flies itself, unsteered: near the dome's edge only when it turns
    // the aircraft back inward.
    engine::Vec3 out = t.position() - arena_centre;
    bool room = horizontal_distance(t.position(), arena_centre) < reverse_inside ||
                out.x * t.forward().x + out.z * t.forward().z > 0;
    if (behind > reverse_beyond && now - last_reverse_ >= reverse_every && !plane.Learning &&
        room) {
        // Up and over when low, down and under (the split-S) when high.
        if (clearance_ > split_s_above) {
            script_.tap(engine::Key::Down);
            last_reverse_ = now;
        } else if (clearance_ > reverse_above) {
            script_.tap(engine::Key::Up);
            last_reverse_ = now;
        }
    }
    return attack(t, *lead);
}

// Where to point the nose for the gun: ahead of the target by its velocity
// over the bullet's flight. The velocity is measured over a fifth of a second
// of game time: from frame to frame it jumps with the physics steps a frame
// happens to hold.
engine::Vec3 Autopilot::aim_point(engine::World& world, const engine::Transform& plane,
                                  const engine::Transform& aim, const game::Aeroplan& aircraft) {
    engine::Vec3 at = hit_centre(aim);
    double now = world.clock().time_precise();
    if (last_aim_ != &aim) {
        last_aim_ = &aim;
        last_aim_at_ = at;
        last_aim_time_ = now;
        aim_velocity_ = {};
    } else if (now - last_aim_time_ >= velocity_window) {
        aim_velocity_ = (at - last_aim_at_) / static_cast<float>(now - last_aim_time_);
        last_aim_at_ = at;
        last_aim_time_ = now;
    }
    engine::Vec3 velocity = aim_velocity_;
    float bullet = bullet_base_speed + aircraft.speed + aircraft.ForsageSpeed;
    float flight = engine::distance(at, plane.position()) / bullet;
    return at + velocity * flight;
}

const engine::Object* Autopilot::shown_prompt(const game::Aeroplan& plane) {
    for (const engine::Ref<engine::Object>* hand :
         {&plane.LeftRightHand, &plane.UppHand, &plane.DownHand}) {
        if (*hand && (*hand)->active_in_hierarchy()) return hand->get();
    }
    return nullptr;
}

// The new-aircraft notice, which holds the game almost still until tapped.
const engine::Object* Autopilot::shown_notice(const game::AirplanController& mission) {
    const engine::Ref<engine::Object>& notice = mission.NotificationGetPlane;
    return notice && notice->active_in_hierarchy() ? notice.get() : nullptr;
}

const engine::Object* Autopilot::pointed_marker(const game::AirplanController& mission) {
    if (!mission.hand || !mission.hand->object().active_in_hierarchy()) return nullptr;
    engine::Vec3 pointed = mission.hand->transform().position();
    for (const game::AirplanController::Enemies& entry : mission.enemis) {
        if (entry.ShowEnemy && entry.ShowEnemy->transform().position() == pointed)
            return &entry.ShowEnemy->object();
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

// Far off the nose, toward the target's heading and height; close to the
// sight, the pitch follows the target's place above or below the nose, as
// the aircraft's own axes see it.
engine::Vec2 Autopilot::attack(const engine::Transform& plane, engine::Vec3 target) const {
    engine::Vec3 to = target - plane.position();
    float length = to.length();
    float elevation =
        length > 1 ? std::asin(engine::clamp(to.y / length, -1, 1)) * engine::rad_to_deg : 0;
    float steepest = diving_ ? steepest_dive : 25;
    engine::Vec2 stick =
        steer(plane, {to.x, 0, to.z}, engine::clamp(elevation, -steepest, 25), attack_bank);
    // Steep below the nose the aircraft's own axes turn with its bank, and it
    // would circle the target: a dive steers by heading and pitch alone.
    if (diving_) return stick;
    engine::Vec3 local = plane.rotation().inverse() * to;
    if (off_nose(plane, target) < fine_aim_within && local.z > 0 && clearance_ > floor(plane)) {
        float above = std::atan2(local.y, local.z) * engine::rad_to_deg;
        float right = std::atan2(local.x, local.z) * engine::rad_to_deg;
        stick.y = engine::clamp(above * 0.15f, -0.6f, 0.6f);
        stick.x = engine::clamp(right * 0.12f, -attack_bank, attack_bank);
    }
    return stick;
}

// A target on the ground that the aircraft has overflown: it flies out to
// run in again from far enough to dive on it above the lowest clearance.
bool Autopilot::ground_pass(const engine::Transform& plane, engine::Vec3 target) {
    bool below = target.y < plane.position().y - ground_below_by;
    float out = horizontal_distance(target, plane.position());
    if (!below || out > run_in_from)
        extending_ = false;
    else if (out < overflown_within && off_nose(plane, target) > gun_cone * 4)
        extending_ = true;
    return extending_;
}

// Out from the target, or inward from one near the dome's edge: flying out
// over the edge, the turn back inward would wander.
engine::Vec3 Autopilot::run_out_from(engine::Vec3 target) {
    if (horizontal_distance(target, arena_centre) < reverse_inside) return target;
    return target + (target - arena_centre);
}

engine::Vec2 Autopilot::away_from_level(const engine::Transform& plane, engine::Vec3 from,
                                        float height) const {
    engine::Vec3 away = plane.position() - from;
    float pitch = engine::clamp((height - clearance_) * 0.2f, -8, climb_pitch);
    return steer(plane, {away.x, 0, away.z}, pitch, attack_bank);
}

// Straight away from where the target was, climbing.
engine::Vec2 Autopilot::away_from(const engine::Transform& plane, engine::Vec3 from) const {
    engine::Vec3 away = plane.position() - from;
    return steer(plane, {away.x, 0, away.z}, climb_pitch, attack_bank);
}

// Out of the side of the threat's cone the aircraft is already nearer, across
// its nose, climbing: its guns lead behind.
engine::Vec2 Autopilot::evade(const engine::Transform& plane,
                              const engine::Transform& threat) const {
    engine::Vec3 nose = threat.forward();
    engine::Vec3 across{nose.z, 0, -nose.x};
    engine::Vec3 from = plane.position() - threat.position();
    if (engine::dot(across, from) < 0) across = across * -1.0f;
    return steer(plane, across, climb_pitch, attack_bank);
}

// The nearest enemy close enough that the aircraft is in or near the cone
// before its nose, where its radar and guns reach.
const engine::Transform* Autopilot::facing_threat(const game::AirplanController& mission,
                                                  const engine::Transform& plane, float within) {
    const engine::Transform* worst = nullptr;
    float best = within;
    for (const game::AirplanController::Enemies& entry : mission.enemis) {
        if (!entry.enemi || !entry.enemi->active_in_hierarchy() ||
            !entry.enemi->get_component<game::Enemi>())
            continue;
        const engine::Transform& enemy = entry.enemi->transform();
        engine::Vec3 from = plane.position() - enemy.position();
        float d = from.length();
        if (d >= best || d <= 0) continue;
        if (engine::dot(enemy.forward(), from / d) < std::cos(threat_cone * engine::deg_to_rad))
            continue;
        best = d;
        worst = &enemy;
    }
    return worst;
}

engine::Vec2 Autopilot::steer(const engine::Transform& plane, engine::Vec3 heading, float pitch,
                              float max_bank) const {
    engine::Vec3 p = plane.position();
    // A carrier's shell is solid to the aircraft: out and over or under it.
    for (const engine::Ref<engine::Transform>& carrier : carriers_) {
        if (!carrier) continue;
        engine::Vec3 c = carrier->position();
        if (horizontal_distance(p, c) > carrier_keep_out ||
            std::fabs(p.y - c.y) > carrier_keep_above)
            continue;
        heading = engine::Vec3{p.x - c.x, 0, p.z - c.z};
        pitch = p.y > c.y ? climb_pitch : -climb_pitch;
        max_bank = attack_bank;
    }
    if (horizontal_distance(p, arena_centre) > edge_radius) {
        heading = engine::Vec3{arena_centre.x - p.x, 0, arena_centre.z - p.z};
        max_bank = attack_bank;
    }
    if (clearance_ < floor(plane)) pitch = std::max(pitch, climb_pitch);
    if (p.y > highest) pitch = std::min(pitch, -5.0f);
    float turn = wrap_180(heading_of(heading) - heading_of(plane.forward()));
    // A steep bank turns the pull sideways and the nose sinks: shallower near the ground.
    if (clearance_ < lowest_clearance * 1.5f) max_bank = std::min(max_bank, 0.5f);
    float bank = engine::clamp(turn * turn_gain, -max_bank, max_bank);
    return {bank, pitch_axis(plane, pitch)};
}

// A dive at a target on the ground pulls out lower than the aircraft flies
// otherwise: it is slow, and the steeper the dive, the more room it needs.
float Autopilot::floor(const engine::Transform& plane) const {
    if (!diving_) return lowest_clearance;
    return dive_clearance + std::max(0.0f, -pitch_of(plane)) * dive_room_per_degree;
}

// The target the mission tracks, else the nearest registered enemy.
const engine::Transform* Autopilot::target(const game::AirplanController& mission,
                                           const engine::Transform& plane) const {
    if (mission.Target) return mission.Target.get();
    return nearest(mission, plane, [](const engine::Object&) { return true; });
}

// A fighter chased for chase_for without a kill is left for leave_for while
// a ground target is there: those wait where they stand.
const engine::Transform* Autopilot::unless_chased_too_long(const game::AirplanController& mission,
                                                           const engine::Transform& plane,
                                                           const engine::Transform& aim,
                                                           double now) {
    if (&aim != chased_) {
        chased_ = &aim;
        chased_since_ = now;
    }
    double chased_for = now - chased_since_;
    if (!aim.object().get_component<game::Enemi>() || chased_for < chase_for) return &aim;
    if (chased_for > chase_for + leave_for) {
        chased_since_ = now;
        return &aim;
    }
    const engine::Transform* ground = nearest(mission, plane, is_on_the_ground);
    return ground ? ground : &aim;
}

bool Autopilot::is_on_the_ground(const engine::Object& registered) {
    return !registered.get_component<game::Enemi>();
}

// An escort flies on with its airliner, out of the dome in a few minutes.
bool Autopilot::is_escort_in_reach(const engine::Object& registered) {
    const auto* fighter = registered.get_component<game::Enemi>();
    return fighter && fighter->kortech &&
           horizontal_distance(registered.transform().position(), arena_centre) < edge_radius;
}

const engine::Transform* Autopilot::nearest(const game::AirplanController& mission,
                                            const engine::Transform& plane,
                                            bool (*wanted)(const engine::Object&)) {
    const engine::Transform* nearest = nullptr;
    float best = 1e30f;
    for (const game::AirplanController::Enemies& entry : mission.enemis) {
        if (!entry.enemi || !entry.enemi->active_in_hierarchy() || !wanted(*entry.enemi)) continue;
        float d = engine::distance(entry.enemi->transform().position(), plane.position());
        if (d < best) {
            best = d;
            nearest = &entry.enemi->transform();
        }
    }
    return nearest;
}

// A robot registers its body, below the object that walks.
bool Autopilot::is_robot(const engine::Object& registered) {
    return registered.get_component_in_parent<game::Robot>() != nullptr;
}

// A rocket homes on a robot's feet and bursts on the ground before it. One
// on a ground target, which neither turns nor drops flares, kills it when
// launched near the nose, and a second on its way is wasted: while one flies
// the HUD shows its camera button.
bool Autopilot::worth_a_rocket(const game::AirplanController& mission,
                               const engine::Transform& plane, const engine::Transform& locked) {
    if (is_robot(locked.object())) return false;
    if (!is_on_the_ground(locked.object())) return true;
    bool flying = mission.CameraButton && mission.CameraButton->active_in_hierarchy();
    return !flying && off_nose(plane, locked.position()) < rocket_cone;
}

void Autopilot::fire(engine::World& world, const game::AirplanController* mission,
                     const engine::Transform& plane, std::optional<engine::Vec3> aim) {
    bool in_sight = aim && engine::distance(*aim, plane.position()) < gun_range &&
                    off_nose(plane, *aim) < gun_cone;
    fingers_.press(world, gun_finger, buttons_.shown(world, HudButton::Gun), in_sight);
    bool locked = mission && mission->targetZaxvachen && game::DataBase::maxRocket > 0;
    double now = world.clock().time_precise();
    bool rocket = locked && now - last_rocket_ >= rocket_every &&
                  worth_a_rocket(*mission, plane, *mission->targetZaxvachen);
    if (click(world, rocket_finger, buttons_.shown(world, HudButton::Rocket), rocket))
        last_rocket_ = now;
}

// A press this frame and a let-go the next make a click; true when it pressed.
bool Autopilot::click(engine::World& world, int finger, const engine::Object* control, bool want) {
    auto slot = static_cast<std::size_t>(finger);
    bool press = want && control && !clicking_[slot];
    fingers_.press(world, finger, control, press);
    clicking_[slot] = press;
    return press;
}

void Autopilot::hold_fire(engine::World& world) {
    fingers_.press(world, gun_finger, nullptr, false);
    for (int finger : {rocket_finger, afterburner_finger})
        click(world, finger, nullptr, false);
}

} // namespace app
