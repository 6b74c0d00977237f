#pragma once
// "UI test": a built-in scene to check the UI by eye: the render test scene
// with a HUD canvas holding every widget and procedural sprite, driven by a
// few scripted touches (the throttle is dragged, a button clicked, the fire
// button held, the clipped list of 100 level buttons scrolled by a drag that
// starts on a button, the language drop-down opened), and a card with a
// picture of the friendly aircraft drawn offscreen once.

#include "engine/input/ScriptedInputSource.hpp"
#include "engine/overlay/Overlay.hpp"
#include "engine/scene/World.hpp"

#include <memory>

namespace app {

inline constexpr const char* ui_test_scene = "UI test";

// Input (scripted) and the UI system; add them before the renderer so the UI
// fills the overlay before it is drawn.
std::shared_ptr<engine::ScriptedInputSource> add_ui_test_systems(engine::World& world,
                                                                 engine::Vec2 screen_size);

void build_ui_test_scene(engine::World& world, engine::Overlay& overlay,
                         std::shared_ptr<engine::ScriptedInputSource> script);

} // namespace app
