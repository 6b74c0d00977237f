/*
 * Runs a gun on timers: start schedules one search for the player and a repeating range check, and
 * the check launches Fire as a sequence. firePlayer links the two, set by the check and cleared
 * when the burst ends, so bursts never overlap.
 */
#include "game/ground/Nav.hpp"

#include "engine/scene/World.hpp"
#include "game/ground/Effects.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/SceneContract.hpp"

namespace game {

namespace {
constexpr int burst_shots = 4;
constexpr float shot_interval = 0.3f;
constexpr float explosion_lifetime = 5;
} // namespace

void Nav::describe(engine::Fields& f) {
    f("armor", armor)("explosion", explosion)("pushka", pushka)("buletPos", buletPos);
}

void Nav::start() {
    audio = object().get_component<engine::AudioSource>();
    airplanController = world().find_object_of_type<AirplanController>();
    smooke = object().get_component_in_children<engine::ParticleSystem>();
    if (airplanController) airplanController->AdEnemi(object(), engine::Color::red());
    // The search comes a second before the first check, which does nothing without a player.
    invoke(&Nav::GetPlayer, 2);
    invoke_repeating(&Nav::FindPlayer, 3, 2);
    bulet = load_template(world(), resource::Bulet);
}

void Nav::GetPlayer() {
    engine::Object* found = world().find_with_tag(tag::Player);
    player = found ? &found->transform() : nullptr;
}

void Nav::FindPlayer() {
    if (!player || firePlayer) return;
    if (!(engine::distance(player->position(), transform().position()) < range)) return;
    firePlayer = true;
    start_sequence(Fire().named("Nav Fire"));
}

engine::Sequence Nav::Fire() {
    if (audio) audio->play();
    // A burst takes 4 * 0.3 = 1.2 s, so it is normally over before the next check 2 s later.
    for (int shot = 0; shot < burst_shots; ++shot) {
        if (pushka && player) pushka->look_at(player->position());
        if (bulet && buletPos) world().clone(*bulet, buletPos->position(), buletPos->rotation());
        co_await engine::wait_seconds(shot_interval);
    }
    firePlayer = false;
    if (audio) audio->stop();
}

void Nav::Kill(float damage) {
    if (kill) return;
    // From 1.8, a first rocket leaves -0.2 and returns here; the second finds the armour negative
    // and goes on to destroy the emplacement.
    if (armor >= 0) {
        armor -= damage;
        return;
    }
    spawn_effect(world(), explosion.get(), transform().position(), explosion_lifetime);
    kill = true;
    if (airplanController) airplanController->DestroiEnemi(object(), 0);
    if (smooke) smooke->play();
    cancel_invoke(&Nav::FindPlayer);
}

} // namespace game
