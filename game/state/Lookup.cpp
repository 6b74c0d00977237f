/*
 * Resolves names and saved values through the world, testing pointers before use so that a lacking
 * object or system gives null, an empty string or 0 instead of a crash.
 */
#include "game/state/Lookup.hpp"

#include "engine/platform/PreferenceStore.hpp"
#include "engine/platform/SceneManager.hpp"

namespace game {

engine::Transform* find_transform(const engine::World& world, const char* name) {
    engine::Object* found = world.find(name);
    return found ? &found->transform() : nullptr;
}

std::string active_scene(const engine::World& world) {
    auto* scenes = world.system<engine::SceneManager>();
    return scenes ? scenes->active_scene() : std::string();
}

int read_saved(const engine::World& world, const char* key) {
    auto* prefs = world.system<engine::PreferenceStore>();
    return prefs ? prefs->get_int(key) : 0;
}

} // namespace game
