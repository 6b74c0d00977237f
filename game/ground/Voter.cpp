/*
 * Contacts are dropped while no rig is set; otherwise the position sent is this object's own, not
 * the point of contact.
 */
#include "game/ground/Voter.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/scene/World.hpp"
#include "game/state/SceneContract.hpp"

namespace game {

void Voter::describe(engine::Fields& f) {
    f("robot", robot)("step", step);
}

void Voter::on_trigger_enter(engine::Collider& other) {
    if (!other.object().compare_tag(tag::Ground) || !robot) return;
    robot->Getpos(transform().position(), step);
}

} // namespace game
