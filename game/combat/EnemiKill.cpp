// Enemi shot down (two points, smoke, a tumbling fall, gone 10 s later) and
// blown up on the ground.

#include "game/combat/Enemi.hpp"

#include "engine/scene/World.hpp"
#include "game/combat/EnemiRadar.hpp"
#include "game/combat/FighterSpawner.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/DataBase.hpp"

namespace game {

namespace {

constexpr int points = 2;
constexpr float wreck_lifetime = 10;
constexpr float explosion_lifetime = 5;
constexpr float wreck_drag = 1;
constexpr float wreck_speed = 20;
constexpr float wreck_spin = 10; // radians a second about its right wing

} // namespace

void Enemi::Kill(float damage) {
    armor -= damage;
    if (armor > 0 || reported) return;
    reported = true;
    if (smooke) smooke->set_active(true);
    kill = true;
    if (airplanController) airplanController->DestroiEnemi(object(), points);
    if (atacPlayer) DataBase::atacPlayer += 1;
    if (nlo) nlo->InstantEnemi(1);
    drop_wreck();
    if (auto* radar = object().get_component_in_children<EnemiRadar>()) radar->Kill();
    world().destroy(object(), wreck_lifetime);
}

// Shot down in its first second it has no body yet, and simply flies on to its end.
void Enemi::drop_wreck() {
    if (!rb) return;
    rb->is_kinematic = false;
    rb->drag = wreck_drag;
    rb->set_velocity(transform().forward() * wreck_speed);
    rb->set_angular_velocity_radians(transform().right() * wreck_spin);
}

void Enemi::GroundKill() {
    if (!kill && nlo) nlo->InstantEnemi(1);
    if (explosion) {
        engine::Object& boom =
            world().clone(*explosion, transform().position(), engine::Quat::identity());
        world().destroy(boom, explosion_lifetime);
    }
    world().destroy(object());
}

} // namespace game
