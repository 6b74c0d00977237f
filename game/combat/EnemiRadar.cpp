/*
 * Drives an enemy fighter's guns, alarm and cone from the player's entry into and exit from the
 * trigger. start prepares one fire sequence, which entry starts and which exit or Kill stops.
 * _enter carries the state between those calls, and target gives the fire loop its aim.
 */
#include "game/combat/EnemiRadar.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/platform/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "game/combat/Enemi.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/SceneContract.hpp"

namespace game {

namespace {

constexpr float fire_period = 0.5f;

} // namespace

void EnemiRadar::describe(engine::Fields& f) {
    f("weapon", weapon)("weaponParent", weaponParent)("cone", cone);
}

void EnemiRadar::start() {
    if (auto* found = object().get_component_in_parent<Enemi>()) enemi = *found;
    fireSequence = Fire().named("Fire");
    if (auto* scenes = world().system<engine::SceneManager>())
        bulet = scenes->resources().load(resource::Bulet);
    if (auto* mission = world().find_object_of_type<AirplanController>()) airplanController = *mission;
}

void EnemiRadar::on_trigger_enter(engine::Collider& other) {
    // A second collider tagged Player must not start the fire sequence or raise the alarm again.
    if (!other.object().compare_tag(tag::Player) || _enter) return;
    _enter = true;
    target = other.object().transform();
    start_sequence(fireSequence);
    if (airplanController) airplanController->Trivoga();
    if (cone) cone->set_active(true);
}

void EnemiRadar::on_trigger_exit(engine::Collider& other) {
    if (!other.object().compare_tag(tag::Player) || !_enter) return;
    _enter = false;
    stop_sequence(fireSequence);
    if (airplanController) airplanController->NoTrivoga();
    if (cone) cone->set_active(false);
}

engine::Sequence EnemiRadar::Fire() {
    for (;;) {
        // The wait comes first, so the loop's first salvo is half a second late; an empty target
        // skips the salvo but keeps the loop alive.
        co_await engine::wait_seconds(fire_period);
        if (!target) continue;
        for (const engine::Ref<engine::Transform>& muzzle : weapon) {
            // Turned before the muzzle is read, so a muzzle parented to the mount fires along the
            // new aim.
            if (weaponParent) weaponParent->look_at(target->position());
            if (bulet && muzzle) world().clone(*bulet, muzzle->position(), muzzle->rotation());
        }
    }
}

// Called by Enemi::Kill, because the wreck lives on for seconds and must not keep shooting.
void EnemiRadar::Kill() {
    stop_sequence(fireSequence);
    if (auto* volume = object().get_component<engine::Collider>()) volume->set_enabled(false);
    if (_enter && airplanController) airplanController->NoTrivoga();
    if (cone) cone->set_active(false);
}

} // namespace game
