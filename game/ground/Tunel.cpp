/*
 * Joins the enemy list at start, turns about its own z axis at 50 degrees a second, and leaves the
 * scene at once when Kill uses up its armour.
 */
#include "game/ground/Tunel.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/World.hpp"
#include "game/mission/AirplanController.hpp"

namespace game {

void Tunel::describe(engine::Fields& f) {
    f("armor", armor);
}

void Tunel::start() {
    airplanController = world().find_object_of_type<AirplanController>();
    if (airplanController) airplanController->AdEnemi(object(), engine::Color::red());
}

void Tunel::update() {
    transform().rotate({0, 0, clock().per_frame(1)}, engine::Space::Self);
}

void Tunel::Kill(float damage) {
    if (destroyed) return;
    armor -= damage;
    engine::log_info("Tunel armor ", armor);
    // Armour of exactly 0 is already enough to destroy it.
    if (armor > 0) return;
    destroyed = true;
    if (airplanController) airplanController->DestroiEnemi(object(), 0);
    world().destroy(object());
}

} // namespace game
