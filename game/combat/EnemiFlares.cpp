// Enemi's evasion of a rocket: it waits for the rocket to close within 50,
// turns on the player and drops five flares 0.2 s apart; one of them may
// take the rocket's target.

#include "game/combat/Enemi.hpp"

#include "engine/physics/Rigidbody.hpp"
#include "engine/platform/Random.hpp"
#include "engine/scene/World.hpp"

#include <utility>

namespace game {

namespace {

constexpr float close_enough = 50;
constexpr int flare_count = 5;
constexpr float flare_period = 0.2f;
constexpr float flare_rise = 10;
constexpr float flare_lifetime = 10;
constexpr float decoy_chance = 0.5f;

} // namespace

// Starts a separate sequence and returns at once, so each warning runs its own countdown and flare
// drop.
void Enemi::Worning(engine::Ref<engine::Transform> _target, engine::Ref<HomingRocket> raket) {
    start_sequence(CreateLovuska(std::move(_target), std::move(raket)).named("CreateLovuska"));
}

engine::Sequence Enemi::CreateLovuska(engine::Ref<engine::Transform> _target,
                                      engine::Ref<HomingRocket> raket) {
    engine::Ref<engine::Transform> rocket = raket ? engine::Ref<engine::Transform>(raket->transform())
                                                  : engine::Ref<engine::Transform>();
    int a = 0;
    // The distance is read before the wait and tested after it, so the rocket is not touched again
    // once a frame has passed in which it may have gone. An empty reference ends the loop too, and
    // the flares still drop.
    while (rocket) {
        float d = engine::distance(transform().position(), rocket->position());
        co_await engine::next_frame();
        if (d <= close_enough) break;
    }
    target = _target;
    // Stops the patrol AI, which would otherwise keep overwriting Q.
    PlayerTarget();
    auto* random = world().system<engine::Random>();
    // Picks the one flare that may act as decoy. a counts from 1, so n = 0 matches no flare; n = 3
    // leaves the chance to the third.
    int n = random ? random->range(0, flare_count) : 0;
    for (int i = 0; i < flare_count; ++i) {
        a += 1;
        if (lovushka) {
            engine::Vec3 at = LovushkaPos ? LovushkaPos->position() : transform().position();
            engine::Object& flare = world().clone(*lovushka, at, engine::Quat::identity());
            if (auto* body = flare.get_component<engine::Rigidbody>())
                body->set_velocity(engine::Vec3::up() * flare_rise);
            world().destroy(flare, flare_lifetime);
            float r = random ? random->value() : 1;
            // The rocket is checked again because it may have burst during the waits between
            // flares.
            if (r < decoy_chance && a == n && raket) raket->target = flare.transform();
        }
        co_await engine::wait_seconds(flare_period);
    }
}

} // namespace game
