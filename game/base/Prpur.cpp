/*
 * Keeps a child object under the aircraft while the player is in the trigger. A start sequence
 * looks up the child and the mount; entering starts a loop that moves the child each frame, and
 * leaving stops it.
 */
#include "game/base/Prpur.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/scene/World.hpp"
#include "game/state/SceneContract.hpp"

namespace game {

void Prpur::start() {
    start_sequence(FindCamera().named("Prpur FindCamera"));
}

engine::Sequence Prpur::FindCamera() {
    if (transform().child_count() > 0) _prpur = transform().child(0);
    co_await engine::wait_seconds(camera_wait);
    if (engine::Object* mount = world().find(name::CameraAir180)) pl = mount->transform();
}

void Prpur::on_trigger_enter(engine::Collider& other) {
    if (!other.object().compare_tag(tag::Player)) return;
    stop_sequence(cor);
    cor = PrpurEnabled().named("Prpur PrpurEnabled");
    start_sequence(cor);
}

void Prpur::on_trigger_exit(engine::Collider& other) {
    if (!other.object().compare_tag(tag::Player)) return;
    stop_sequence(cor);
}

engine::Sequence Prpur::PrpurEnabled() {
    follow();
    if (_prpur) _prpur->object().set_active(true);
    for (;;) {
        follow();
        co_await engine::next_frame();
    }
}

void Prpur::follow() {
    // Until both are found nothing moves, so a player entering in the first 2 s waits for the
    // mount.
    if (!pl || !_prpur) return;
    engine::Vec3 at = pl->position();
    _prpur->set_position({at.x, ground_height, at.z});
}

} // namespace game
