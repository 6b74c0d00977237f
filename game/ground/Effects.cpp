/*
 * Gives the ground objects their templates and timed clones; null passes through both steps, so an
 * object whose template failed to load simply shows no effect and needs no check.
 */
#include "game/ground/Effects.hpp"

#include "engine/platform/SceneManager.hpp"

namespace game {

engine::Object* load_template(const engine::World& world, const char* name) {
    auto* scenes = world.system<engine::SceneManager>();
    return scenes ? scenes->resources().load(name) : nullptr;
}

engine::Object* spawn_effect(engine::World& world, engine::Object* effect, engine::Vec3 position,
                             float lifetime) {
    if (!effect) return nullptr;
    engine::Object& clone = world.clone(*effect, position, engine::Quat::identity());
    world.destroy(clone, lifetime);
    return &clone;
}

} // namespace game
