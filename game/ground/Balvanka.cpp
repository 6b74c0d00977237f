/*
 * Enters its object in the mission controller's enemy list at start, then lets Kill wear the
 * armour down. The last hit reports the score and hands the object to the physics.
 */
#include "game/ground/Balvanka.hpp"

#include "engine/scene/World.hpp"
#include "game/ground/RandomDraws.hpp"
#include "game/mission/AirplanController.hpp"

namespace game {

namespace {
constexpr float removal_delay = 10;
} // namespace

void Balvanka::describe(engine::Fields& f) {
    f("armor", armor)("explosion", explosion)("smooke", smooke);
}

void Balvanka::start() {
    airplanController = world().find_object_of_type<AirplanController>();
    if (airplanController) airplanController->AdEnemi(object(), engine::Color::red());
    rb = object().get_component<engine::Rigidbody>();
}

void Balvanka::Kill(float damage) {
    if (destroyed) return;
    armor -= damage;
    if (smooke) smooke->set_active(true);
    if (armor > 0) return;
    destroyed = true;
    // Only this component goes now; the object stays to fall until the delayed removal below.
    world().destroy(*this);
    if (airplanController) airplanController->DestroiEnemi(object(), score);
    if (rb) {
        rb->is_kinematic = false;
        rb->drag = 1;
        rb->set_velocity(transform().up() * 2);
        // The upper bound is excluded, so each draw is -1 or 0 and the spin about x and z is -10
        // or 0 radians a second.
        float i = static_cast<float>(draw_whole(world(), -1, 1));
        float k = static_cast<float>(draw_whole(world(), -1, 1));
        rb->set_angular_velocity_radians({i * 10, 0, k * 10});
    }
    world().destroy(object(), removal_delay);
}

} // namespace game
