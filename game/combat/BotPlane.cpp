/*
 * Flies an airliner forward every physics step, turning it first toward the current point of its
 * route, while a separate sequence blinks its material. steer works through route with the index
 * next and wraps at the end.
 */
#include "game/combat/BotPlane.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/World.hpp"
#include "game/mission/AirplanController.hpp"

namespace game {

namespace {

constexpr const char* emission = "_EMISSION";

} // namespace

void BotPlane::describe(engine::Fields& f) {
    f("rend", rend);
    f("route", route);
}

void BotPlane::start() {
    mat = rend ? &rend->material() : nullptr;
    if (auto* mission = world().find_object_of_type<AirplanController>())
        mission->AirBuss(transform());
    start_sequence(Light().named("Light"));
}

void BotPlane::fixed_update() {
    float step = clock().fixed_delta_time();
    if (!route.empty()) steer(step);
    transform().translate({0, 0, speed * step}, engine::Space::Self);
}

void BotPlane::steer(float step) {
    const engine::Ref<engine::Transform>& point = route[next % route.size()];
    engine::Vec3 to = point ? point->position() - transform().position() : engine::Vec3{};
    // A removed way point is skipped like a reached one; the step that advances next does not
    // turn.
    if (!point || to.length() < reach) {
        next = (next + 1) % route.size();
        return;
    }
    engine::Quat wanted = engine::Quat::look_rotation(to);
    transform().set_rotation(
        engine::rotate_towards(transform().rotation(), wanted, turn_rate * step));
}

engine::Sequence BotPlane::Light() {
    for (;;) {
        co_await engine::wait_seconds(0.5f);
        // mat is a plain pointer, so rend is checked after each wait before it is used.
        if (rend && mat) mat->disable_keyword(emission);
        co_await engine::wait_seconds(1);
        if (rend && mat) mat->enable_keyword(emission);
    }
}

} // namespace game
