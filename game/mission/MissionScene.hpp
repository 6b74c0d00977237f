#pragma once
// Scene look-ups the mission controller's files share.

#include "engine/input/Input.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/platform/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiSystem.hpp"

#include <string>
#include <type_traits>

namespace game::mission_scene {

// The component T of the first active object with this name, or null.
template <class T>
T* find_named(const engine::World& world, const char* name) {
    engine::Object* found = world.find(name);
    return found ? found->get_component<T>() : nullptr;
}

inline engine::Transform* find_transform(const engine::World& world, const char* name) {
    engine::Object* found = world.find(name);
    return found ? &found->transform() : nullptr;
}

inline std::string active_scene(const engine::World& world) {
    auto* scenes = world.system<engine::SceneManager>();
    return scenes ? scenes->active_scene() : std::string();
}

inline int read_pref(const engine::World& world, const char* key) {
    auto* prefs = world.system<engine::PreferenceStore>();
    return prefs ? prefs->get_int(key) : 0;
}

inline void write_pref(const engine::World& world, const char* key, int value) {
    if (auto* prefs = world.system<engine::PreferenceStore>()) prefs->set_int(key, value);
}

// The screen in pixels, as the UI lays itself out for it.
inline engine::Vec2 screen_size(const engine::World& world) {
    if (auto* input = world.system<engine::Input>()) return input->screen_size();
    if (auto* ui = world.system<engine::UiSystem>()) return ui->screen_size();
    return {1280, 720};
}

template <class T>
void set_shown(const engine::Ref<T>& element, bool shown) {
    if (!element) return;
    if constexpr (std::is_same_v<T, engine::Object>) {
        element->set_active(shown);
    } else {
        element->object().set_active(shown);
    }
}

inline engine::Vec2 screen_point(const engine::Ref<engine::Image>& image) {
    engine::Vec3 p = image->transform().position();
    return {p.x, p.y};
}

} // namespace game::mission_scene
