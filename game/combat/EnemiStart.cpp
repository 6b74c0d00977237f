// Enemi's start sequence, its roles (attack, patrol, escort) and the AI that
// picks the patrol headings.

#include "game/combat/Enemi.hpp"

#include "engine/math/Color.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/platform/Random.hpp"
#include "engine/platform/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/SceneContract.hpp"

#include <algorithm>

namespace game {

namespace {

const engine::Vec3 arena_centre{1000, 100, 1000};
constexpr float patrol_radius = 500;
constexpr float decision_period = 3;
constexpr float lookout_length = 50;
constexpr float role_delay = 1;
constexpr float attack_speed = 8;
constexpr float patrol_speed = 7;
constexpr float escort_top_speed = 12;

} // namespace

void Enemi::describe(engine::Fields& f) {
    f("speed", speed)("armor", armor)("explosion", explosion)("smooke", smooke);
    f("atacPlayer", atacPlayer)("LovushkaPos", LovushkaPos)("kortech", kortech);
    f("feelers", feelers);
}

void Enemi::start() { start_sequence(Start().named("Start")); }

// Gathers references at once, then waits a second before it takes a role and gets a body. Until
// then rb is empty, which drop_wreck allows for.
engine::Sequence Enemi::Start() {
    if (auto* scenes = world().system<engine::SceneManager>())
        lovushka = scenes->resources().load(resource::Lovushka);
    // Only created here: MainTarget starts it, PlayerTarget stops it, and EnemiCollider adds it
    // again when the fighter leaves the dome.
    aiSequence = AI().named("AI");
    if (auto* mission = world().find_object_of_type<AirplanController>()) {
        airplanController = *mission;
        target = mission->playerPlan;
    }
    // Must follow the target assignment above, which it replaces with the station point, and come
    // before the role choice, which reads the atacPlayer it sets.
    if (kortech) make_escort();
    if (airplanController) airplanController->AdEnemi(object(), engine::Color::red());
    co_await engine::wait_seconds(role_delay);
    if (atacPlayer)
        PlayerTarget();
    else
        MainTarget();
    auto& body = object().add_component<engine::Rigidbody>();
    // Kinematic, since fixed_update moves the transform itself; drop_wreck hands the body over to
    // physics.
    body.is_kinematic = true;
    rb = body;
}

// The station point keeps its offset from the airliner as the airliner flies.
void Enemi::make_escort() {
    engine::Object* airliner = world().find(name::A380bot);
    atacPlayer = true;
    // Without the airliner the fighter keeps the target it already had and flies as a plain
    // attacker.
    if (!airliner) return;
    engine::Object& station = world().create_object("Escort station");
    station.transform().set_position(transform().position());
    station.transform().set_parent(&airliner->transform(), true);
    airbus = station.transform();
    target = airbus;
    start_sequence(NormalizedSpeed().named("NormalizedSpeed"));
}

// For an escort this speed does not last, as NormalizedSpeed sets it again every frame.
void Enemi::PlayerTarget() {
    speed = attack_speed;
    stop_sequence(aiSequence);
}

void Enemi::MainTarget() {
    speed = patrol_speed;
    start_sequence(aiSequence);
}

// Sends an escort back to its station after its target was changed, as the flare sequence does;
// without a station it does nothing.
void Enemi::Hangist() {
    if (airbus) target = airbus;
}

engine::Sequence Enemi::NormalizedSpeed() {
    for (;;) {
        // Speed equals the distance to the station: 5 units away it flies at 5, 40 away at the cap
        // of 12, and on the spot it stops.
        if (airbus)
            speed = std::clamp(engine::distance(transform().position(), airbus->position()), 0.0f,
                               escort_top_speed);
        co_await engine::next_frame();
    }
}

engine::Sequence Enemi::AI() {
    for (;;) {
        co_await engine::wait_seconds(decision_period);
        engine::Vec3 at = transform().position();
        // Too far out, heading home overrides everything else: at (1000, 100, 1600) the distance
        // is 600, so Q faces straight back to the centre.
        if (engine::distance(at, arena_centre) >= patrol_radius) {
            Q = engine::Quat::look_rotation(arena_centre - at);
            continue;
        }
        float yaw = transform().euler_angles().y;
        if (engine::PhysicsWorld::of(world()).ray_cast(at, transform().forward(), lookout_length)) {
            // Something lies within 50 ahead: level out and keep the present yaw.
            Q = engine::Quat::euler(0, yaw, 0);
        } else if (rotationSpeed > 0) {
            // Reached only with all three feelers clear, as one contact makes rotationSpeed 0.
            // With yaw 30, pitch 10 and turn -45, Q becomes (10, -15, 0).
            if (auto* random = world().system<engine::Random>()) {
                int pitch = random->range(-10, 20);
                int turn = random->range(-90, 90);
                Q = engine::Quat::euler(static_cast<float>(pitch), yaw + static_cast<float>(turn), 0);
            }
        }
    }
}

} // namespace game
