#pragma once
// Scene helpers the mission controller's files share; the game's own
// lookups are in game/state/Lookup.hpp.

#include "engine/input/Input.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiSystem.hpp"

#include <type_traits>

namespace game::mission_scene {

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

// A copy of a HUD template beside it (under the same parent, at its local
// pose, right after it in the drawing order, so whatever the HUD draws over
// the template it draws over the copy too), switched on: the scene keeps its
// templates hidden.
inline engine::Ref<engine::Image> clone_shown(engine::World& world,
                                              const engine::Ref<engine::Image>& original) {
    if (!original) return nullptr;
    engine::Object& copy = world.clone(original->object(), original->transform().parent());
    copy.transform().set_sibling_index(original->transform().sibling_index() + 1);
    copy.set_active(true);
    return copy.get_component<engine::Image>();
}

inline void destroy_shown(engine::World& world, const engine::Ref<engine::Image>& element) {
    if (element) world.destroy(element->object());
}

inline engine::Vec2 screen_point(const engine::Ref<engine::Image>& image) {
    engine::Vec3 p = image->transform().position();
    return {p.x, p.y};
}

} // namespace game::mission_scene
