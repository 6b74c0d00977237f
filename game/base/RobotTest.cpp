/*
 * Moves the rig to a reported step position and shifts the body accordingly.
 */
#include "game/base/RobotTest.hpp"

namespace game {

void RobotTest::describe(engine::Fields& f) {
    f("body", body);
}

void RobotTest::start() {
    animator = object().get_component_in_children<engine::Animator>();
}

void RobotTest::Getpos(engine::Vec3 pos, const std::string& step) {
    // Old minus new, so read before moving: x from 2 to 5 gives -3.
    bodyPos = transform().position() - pos;
    transform().set_position(pos);
    if (animator) animator->set_trigger(step);
    if (body) body->set_position(body->position() + engine::Vec3{bodyPos.x, 0, 0});
}

} // namespace game
