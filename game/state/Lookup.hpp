#pragma once
// The small lookups game code makes in its world, each in one place: an
// object by name, the active scene's name, a saved value.

#include "engine/scene/Object.hpp"
#include "engine/scene/World.hpp"

#include <string>

namespace game {

// The component T of the first active object with this name, or null.
template <class T>
T* find_named(const engine::World& world, const char* name) {
    engine::Object* found = world.find(name);
    return found ? found->get_component<T>() : nullptr;
}

// The transform of the first active object with this name, or null.
engine::Transform* find_transform(const engine::World& world, const char* name);

// The name of the scene loaded last; empty in a world without scenes.
std::string active_scene(const engine::World& world);

// The saved integer under `key`; 0 when it was never saved or the world keeps no saves.
int read_saved(const engine::World& world, const char* key);

} // namespace game
