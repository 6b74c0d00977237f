/*
 * Counts hits against its armour and breaks once that drops below 0; exactly 0 still holds.
 */
#include "game/ground/Rock.hpp"

#include "engine/scene/World.hpp"
#include "game/ground/Effects.hpp"
#include "game/state/SceneContract.hpp"

namespace game {

void Rock::describe(engine::Fields& f) {
    f("armor", armor);
}

void Rock::start() {
    armor = 1;
    explosion = load_template(world(), resource::explosionNew1);
}

void Rock::Kill(float damage) {
    if (destroyed) return;
    armor -= damage;
    if (!(armor < 0)) return;
    destroyed = true;
    world().destroy(object());
    // The explosion is a clone of its own, so it outlasts the rock by 5 s.
    spawn_effect(world(), explosion.get(), transform().position(), 5);
}

} // namespace game
