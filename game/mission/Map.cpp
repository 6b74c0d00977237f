/*
 * Keeps the ground picture centred under the player and scrolls its texture to match; without a
 * tagged player it stays where it is.
 */
#include "game/mission/Map.hpp"

#include "engine/scene/World.hpp"
#include "game/state/SceneContract.hpp"

namespace game {

void Map::describe(engine::Fields& f) {
    f("y", y, engine::Range::world());
}

void Map::start() {
    engine::Object* found = world().find_with_tag(tag::Player);
    player = found ? &found->transform() : nullptr;
    rend = object().get_component<engine::MeshRenderer>();
    if (rend) rend->material(); // this object's own copy from now on
    y = transform().position().y;
}

void Map::update() {
    if (!player) return;
    engine::Vec3 p = player->position();
    transform().set_position({p.x, y, p.z});
    // One whole texture repeat spans 4000 world units: at x = 2000 the offset is -0.5.
    if (rend) rend->material().set_texture_offset(property::MainTex, {p.x / -4000, p.z / -4000});
}

} // namespace game
