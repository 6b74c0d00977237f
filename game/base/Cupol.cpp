/*
 * Fades a dome's glass through its material's BumpAmt value as the player crosses the trigger. The
 * trigger handlers set `enter`, stop the running sequence and start the opposite one, which moves
 * the value a little each frame. Both sequences begin from what the material holds at that moment,
 * so turning back halfway continues without a jump.
 */
#include "game/base/Cupol.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/scene/Object.hpp"
#include "game/state/SceneContract.hpp"

#include <algorithm>

namespace game {

void Cupol::start() {
    if (auto* glass = object().get_component<engine::MeshRenderer>()) meshRenderer = *glass;
}

void Cupol::on_trigger_enter(engine::Collider& other) {
    if (!other.object().compare_tag(tag::Player)) return;
    enter = true;
    stop_all_sequences();
    start_sequence(GlassEnter().named("Cupol GlassEnter"));
}

void Cupol::on_trigger_exit(engine::Collider& other) {
    if (!other.object().compare_tag(tag::Player)) return;
    enter = false;
    stop_all_sequences();
    start_sequence(GlassExit().named("Cupol GlassExit"));
}

engine::Sequence Cupol::GlassEnter() {
    float v = distortion();
    while (enter && v > 0) {
        // From 200 this takes 20 s. The clamp makes the last step land exactly on 0, which ends
        // the loop and lets the renderer be switched off.
        v = std::max(0.0f, v - fall_rate * delta_time());
        set_distortion(v);
        co_await engine::next_frame();
    }
    if (enter && meshRenderer) meshRenderer->set_enabled(false);
}

engine::Sequence Cupol::GlassExit() {
    if (meshRenderer) meshRenderer->set_enabled(true);
    float v = distortion();
    while (!enter && v < rest_distortion) {
        v = std::min(rest_distortion, v + rise_rate * delta_time());
        set_distortion(v);
        co_await engine::next_frame();
    }
}

float Cupol::distortion() const {
    return meshRenderer ? meshRenderer->material().get_float(property::BumpAmt) : 0;
}

void Cupol::set_distortion(float v) {
    if (meshRenderer) meshRenderer->material().set_float(property::BumpAmt, v);
}

} // namespace game
