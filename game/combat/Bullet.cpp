/*
 * Flies a projectile and settles its contacts. start sets the time limit and the delayed switching
 * on of the collider, update moves the bullet, and the trigger filters out pass-through objects
 * and repeats before handing the touched object to the camp's damage rows, spawning the effect and
 * removing the bullet.
 */
#include "game/combat/Bullet.hpp"

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/World.hpp"
#include "game/combat/BulletTargets.hpp"
#include "game/state/SceneContract.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace game {

namespace {

constexpr float base_speed = 100;
constexpr float lifetime = 5;
constexpr float collider_delay = 0.1f;
constexpr float effect_lifetime = 1;

// Volumes every bullet flies through, and the player's own bullets.
constexpr std::array<std::string_view, 5> pass_tags = {tag::Radar, tag::Cupol, tag::Finish,
                                                       tag::BuletAir, tag::Corona};

} // namespace

void Bullet::describe(engine::Fields& f) {
    f("speed", speed);
    f("explosion", explosion);
    f("Air", Air);
}

void Bullet::start() {
    // Scheduled at once, so a bullet that hits nothing needs no timer of its own.
    world().destroy(object(), lifetime);
    start_sequence(EnablCollider().named("EnablCollider"));
}

engine::Sequence Bullet::EnablCollider() {
    co_await engine::wait_seconds(collider_delay);
    if (auto* box = object().get_component<engine::BoxCollider>()) box->set_enabled(true);
}

void Bullet::update() {
    // A speed of 20 gives 120 units a second, or 2.4 in a 0.02 s frame.
    transform().translate({0, 0, (speed + base_speed) * delta_time()}, engine::Space::Self);
}

bool Bullet::passes_through(const engine::Object& other) const {
    if (std::find(pass_tags.begin(), pass_tags.end(), other.tag()) != pass_tags.end()) return true;
    // Enemy shots fly through every enemy fighter, their shooter's included.
    return !Air && other.compare_tag(tag::EnemyBody);
}

void Bullet::on_trigger_enter(engine::Collider& collider) {
    engine::Object& other = collider.object();
    if (passes_through(other)) return;
    // An object with two colliders (the player's aircraft) is hit once.
    if (std::find(burst_on.begin(), burst_on.end(), &other) != burst_on.end()) return;
    // Removal waits for the end of the frame, so further contacts can still arrive: the same
    // object is ignored, a different one is damaged too.
    burst_on.push_back(&other);
    bullet_targets::hit(Air, other);
    if (explosion) {
        engine::Object& effect =
            world().clone(*explosion, transform().position(), engine::Quat::identity());
        world().destroy(effect, effect_lifetime);
    }
    world().destroy(object());
}

} // namespace game
