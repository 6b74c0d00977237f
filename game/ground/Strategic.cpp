/*
 * Keeps a base's health and passes its hits to the mission controller. start launches Register,
 * which waits, finds the player and stores the base's index in the controller's list. Kill then
 * uses that index for the alarm, and the last hit ends the mission. update only turns the parts
 * that move.
 */
#include "game/ground/Strategic.hpp"

#include "engine/render/WorldSprite.hpp"
#include "engine/scene/World.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/Language.hpp"
#include "game/state/Lookup.hpp"
#include "game/state/SavedKeys.hpp"
#include "game/state/SceneContract.hpp"

#include <string>

namespace game {

namespace {
constexpr std::size_t antenna_child = 2;
constexpr float antenna_degrees_per_second = 20;
constexpr float register_delay = 0.4f;
} // namespace

void Strategic::describe(engine::Fields& f) {
    f("damage", damage)("_damage", _damage)("beton", beton)("armor", armor)("a", a)("b", b);
}

void Strategic::start() {
    if (transform().child_count() > antenna_child) antera = transform().child(antenna_child);
    airplanController = world().find_object_of_type<AirplanController>();
    start_sequence(Register().named("Strategic register"));
}

engine::Sequence Strategic::Register() {
    co_await engine::wait_seconds(register_delay);
    engine::Object* found = world().find_with_tag(tag::Player);
    player = found ? &found->transform() : nullptr;
    if (!airplanController) co_return;
    airplanController->AddtStrategObj(transform().position(), *this);
    // The new entry is the last one at this moment, so with three bases listed the index is 2.
    index = static_cast<int>(airplanController->stObjects.size()) - 1;
    registered = true;
}

void Strategic::update() {
    if (antera) antera->rotate({0, antenna_degrees_per_second * delta_time(), 0});
    if (player && armor) armor->look_at(player->position());
}

void Strategic::Kill() {
    if (destroyed) return;
    // damage holds the health that is left, counting down from 20, not the harm done.
    damage -= 1;
    t = damage / full_health;
    show_health();
    // Before it has registered its index names no entry, or another base's.
    bool reported = registered && airplanController;
    if (reported) airplanController->BaseTrevog(index);
    if (!(damage < 1)) return;
    destroyed = true;
    // Detached so that the remains outlive the base's own object, destroyed below.
    if (beton) beton->transform().set_parent(nullptr);
    if (reported) {
        // The alarm first: once the entry is removed its index names another base.
        airplanController->NoTrevoga(index);
        airplanController->DestroytStrategObj(*this);
    }
    // The mission fails even if the base falls before it has registered; only the alarm calls
    // depend on the index.
    if (airplanController) {
        std::string reason = Language::LANg(read_saved(world(), saved::Lang), "Base is destroyed");
        airplanController->GameOver(false, reason, {}, engine::Quat::identity(), {},
                                    engine::Quat::identity(), true);
    }
    world().destroy(object());
}

void Strategic::show_health() {
    if (!_damage) return;
    // With 15 points left t is 0.75: the bar is scaled to 0.75, shifted by 0.25, and coloured a
    // quarter of the way from a to b.
    _damage->set_local_scale({t, 1, 1});
    _damage->set_local_position({1 - t, 0, 0});
    col = engine::lerp(a, b, 1 - t);
    if (auto* sprite = _damage->object().get_component<engine::WorldSprite>()) sprite->color = col;
}

} // namespace game
