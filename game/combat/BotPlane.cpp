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
}

void BotPlane::start() {
    mat = rend ? &rend->material() : nullptr;
    if (auto* mission = world().find_object_of_type<AirplanController>())
        mission->AirBuss(transform());
    start_sequence(Light().named("Light"));
}

void BotPlane::fixed_update() {
    transform().translate({0, 0, speed * clock().fixed_delta_time()}, engine::Space::Self);
}

engine::Sequence BotPlane::Light() {
    for (;;) {
        co_await engine::wait_seconds(0.5f);
        if (rend && mat) mat->disable_keyword(emission);
        co_await engine::wait_seconds(1);
        if (rend && mat) mat->enable_keyword(emission);
    }
}

} // namespace game
