/*
 * Turns an object toward its target every frame at a capped rate, taking only the heading from the
 * direction.
 */
#include "game/base/Testinfg.hpp"

#include "engine/scene/Transform.hpp"

namespace game {

void Testinfg::describe(engine::Fields& f) {
    f("target", target);
}

void Testinfg::update() {
    if (!target) return;
    engine::Vec3 to = target->position() - transform().position();
    // With no distance left there is no direction to take a heading from.
    if (to.sqr_length() == 0) return;
    engine::Vec3 current = transform().euler_angles();
    float heading = engine::Quat::look_rotation(to).euler_angles().y;
    engine::Quat wanted = engine::Quat::euler(current.x, heading, current.z);
    transform().set_rotation(
        engine::rotate_towards(transform().rotation(), wanted, turn_rate * delta_time()));
}

} // namespace game
