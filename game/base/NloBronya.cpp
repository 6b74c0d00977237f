/*
 * Scrolls the shell's light map for a while after a touch. `_time` is both the countdown and the
 * sign that Shimmer() is running: on_trigger_enter() starts the sequence only when it has run out,
 * and otherwise refills it, so the running sequence simply lasts longer.
 */
#include "game/base/NloBronya.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/scene/World.hpp"
#include "game/state/SceneContract.hpp"

namespace game {

void NloBronya::describe(engine::Fields& f) {
    f("mat", mat);
}

void NloBronya::on_trigger_enter(engine::Collider& other) {
    const engine::Object& o = other.object();
    if (!o.compare_tag(tag::Player) && !o.compare_tag(tag::Raket) && !o.compare_tag(tag::BuletAir))
        return;
    if (_time <= 0)
        start_sequence(Shimmer().named("NloBronya Shimmer"));
    else
        _time = shimmer_time;
}

engine::Sequence NloBronya::Shimmer() {
    _time = shimmer_time;
    while (_time > 0) {
        _time -= delta_time();
        if (mat) mat->material().set_texture_offset(property::LightMap, {0, time()});
        co_await engine::next_frame();
    }
    _time = 0;
}

} // namespace game
