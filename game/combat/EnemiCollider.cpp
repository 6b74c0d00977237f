#include "game/combat/EnemiCollider.hpp"

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "game/combat/Enemi.hpp"
#include "game/state/SceneContract.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace game {

namespace {

constexpr float inert_time = 4;
constexpr float contact_damage = 1.1f;
constexpr float patrol_speed = 7;

// Touching these does the fighter no harm. The player's bullets and rockets
// deal their own damage, and enemy shots fly through every enemy fighter.
constexpr std::array<std::string_view, 10> harmless_tags = {
    tag::Radar, tag::Ground, tag::Target, tag::Cupol,    tag::Finish,
    tag::EnemyBody, tag::Raket, tag::Corona, tag::BuletAir, tag::EnemyBulet};

bool harmless(const engine::Object& other) {
    return std::find(harmless_tags.begin(), harmless_tags.end(), other.tag()) !=
           harmless_tags.end();
}

} // namespace

void EnemiCollider::start() {
    if (auto* found = object().get_component_in_parent<Enemi>()) enemi = *found;
    start_sequence(EnabedCollider().named("EnabedCollider"));
}

engine::Sequence EnemiCollider::EnabedCollider() {
    co_await engine::wait_seconds(inert_time);
    if (auto* box = object().get_component<engine::BoxCollider>()) box->set_enabled(true);
}

void EnemiCollider::on_trigger_enter(engine::Collider& collider) {
    if (!enemi) return;
    const engine::Object& other = collider.object();
    // Terrain blows the fighter up and, not being harmless, counts it shot down too.
    if (other.compare_tag(tag::Ground) || other.compare_tag(tag::Terrain)) enemi->GroundKill();
    if (!harmless(other)) enemi->Kill(contact_damage);
}

void EnemiCollider::on_trigger_exit(engine::Collider& collider) {
    if (!enemi || !collider.object().compare_tag(tag::Cupol)) return;
    enemi->speed = patrol_speed;
    enemi->add_sequence_runner(enemi->aiSequence);
}

} // namespace game
