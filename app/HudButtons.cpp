#include "app/HudButtons.hpp"

#include "game/state/SceneContract.hpp"

namespace app {

namespace {

// Each button's names in the level scenes, the first that shows wins.
constexpr std::array<std::array<const char*, 2>, static_cast<std::size_t>(HudButton::count)> names =
    {{
        {"Fire gun", "Fire gun 2"},       // Gun
        {"Fire rocket", nullptr},         // Rocket
        {"Camera 180", nullptr},          // RearView
        {"Forsage btn", nullptr},         // Afterburner
        {game::name::ShassyBtn, nullptr}, // Gear
    }};

} // namespace

const engine::Object* HudButtons::shown(const engine::World& world, HudButton which) {
    auto index = static_cast<std::size_t>(which);
    engine::Ref<engine::Object>& cached = found_[index];
    if (cached && cached->active_in_hierarchy()) return cached.get();
    cached = nullptr;
    for (const char* name : names[index]) {
        engine::Object* found = name ? world.find(name) : nullptr;
        if (found) {
            cached = found;
            break;
        }
    }
    return cached.get();
}

} // namespace app
