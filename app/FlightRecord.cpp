/*
 * Keeps a running maximum of the player's height over a reference height, fed by observe, and
 * turns it into a report in to_json. The reference is fixed once, by the first call that finds
 * one.
 */
#include "app/FlightRecord.hpp"

#include "game/aircraft/Aeroplan.hpp"
#include "game/state/SceneContract.hpp"

#include <algorithm>

namespace app {

void FlightRecord::observe(engine::World& world) {
    if (!spawn_height_) {
        if (engine::Object* spawn = world.find(game::name::StatrPosition))
            spawn_height_ = spawn->transform().position().y;
    }
    if (!player_) player_ = world.find_with_tag(game::tag::Player);
    engine::Object* player = player_.get();
    // A switched-off aircraft no longer raises the maximum.
    if (!player || !player->active_in_hierarchy()) return;
    float y = player->transform().position().y;
    if (!spawn_height_) spawn_height_ = y;
    float height = y - *spawn_height_;
    // The first sighting counts even when negative: spawn at 100 and aircraft at 95 give -5.
    max_height_ = max_height_ ? std::max(*max_height_, height) : height;
}

nlohmann::ordered_json FlightRecord::to_json() const {
    engine::Object* player = player_.get();
    if (!max_height_) return nullptr;
    bool alive = false;
    nlohmann::ordered_json position = nullptr;
    float speed = 0;
    // Without the object, the report keeps its maximum but gives alive false, a null position and
    // speed 0.
    if (player) {
        engine::Vec3 p = player->transform().position();
        position = {p.x, p.y, p.z};
        auto* plane = player->get_component<game::Aeroplan>();
        alive = player->active_in_hierarchy() && plane;
        speed = plane ? plane->speed : 0;
    }
    return {
        {"alive", alive}, {"position", position}, {"speed", speed}, {"max_height", *max_height_}};
}

} // namespace app
