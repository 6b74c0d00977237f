/*
 * Trails the player's aircraft with the camera rig by chasing a point parented to it. start sets
 * up target and distanceObj, and fixed_update does nothing until both exist.
 */
#include "game/controls/Cameratest.hpp"

#include "engine/math/Quat.hpp"
#include "engine/scene/World.hpp"
#include "game/state/SceneContract.hpp"

namespace game {

void Cameratest::describe(engine::Fields& f) {
    f("speed", speed, engine::Range::size())("rotationSpeed", rotationSpeed, engine::Range::size());
}

void Cameratest::start() {
    engine::Object& point = world().create_object("distanceObj");
    distanceObj = point.transform();
    engine::Object* player = world().find_with_tag(tag::Player);
    if (!player) return; // nothing to follow: the rig stays put
    target = player->transform();
    // As a child of the aircraft, the point swings round with its turns, so the local offset stays
    // behind the tail.
    point.transform().set_parent(target.get(), false);
    point.transform().set_local_position({0, 0, -2.5f});
}

void Cameratest::fixed_update() {
    if (!target || !distanceObj) return;
    float dt = clock().fixed_delta_time();
    engine::Transform& rig = transform();
    engine::Vec3 p = rig.position();
    // Looks from where the rig was before this step's move.
    engine::Quat look = engine::Quat::look_rotation(target->position() - p, engine::Vec3::up());
    rig.set_rotation(engine::slerp(rig.rotation(), look, rotationSpeed * dt));
    // At speed 5 and a 0.02 s step, k is 0.1, a tenth of the gap; the clamp prevents overshooting
    // the point.
    float k = engine::clamp(speed * dt, 0, 1);
    rig.set_position(p + (distanceObj->position() - p) * k);
}

} // namespace game
