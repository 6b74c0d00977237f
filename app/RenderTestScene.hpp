#pragma once
// "Render test": a built-in scene made in code to check the renderer by eye:
// meadow terrain with hills and a lake, an airfield, trees, a friendly and an
// enemy aircraft, smoke and an exhaust glow, under the default sky and fog.

#include "engine/scene/World.hpp"

namespace app {

inline constexpr const char* render_test_scene = "Render test";

void build_render_test_scene(engine::World& world);

} // namespace app
