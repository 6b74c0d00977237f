#pragma once
// Scene helpers Angar's files share; the game's own lookups are in
// game/state/Lookup.hpp.

#include "engine/platform/PreferenceStore.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/World.hpp"

#include <string>

namespace game::hangar_scene {

inline void set_shown(engine::Object* object, bool shown) {
    if (object) object->set_active(shown);
}

inline void write_saved(const engine::World& world, const std::string& key, int value) {
    if (auto* prefs = world.system<engine::PreferenceStore>()) prefs->set_int(key, value);
}

} // namespace game::hangar_scene
