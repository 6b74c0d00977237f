#pragma once
// "Ad test": a built-in scene to check the house-ad panels by eye: the UI
// test scene with house ads promoting the hangar's aircraft over it, scripted
// by frame number (pick one with --frames): the banner from frame 2; a
// rewarded panel from frame 6 until a scripted tap on its close button (down
// at 31, up at 32) closes it early; the HUD and banner alone at frames 32 and
// 33; an interstitial from frame 34.

#include "engine/input/ScriptedInputSource.hpp"
#include "engine/scene/World.hpp"

#include <memory>

namespace app {

inline constexpr const char* ad_test_scene = "Ad test";

// Adds the house-ad SDK and its view to a world holding the UI test scene.
void build_ad_test_scene(engine::World& world, std::shared_ptr<engine::ScriptedInputSource> script);

} // namespace app
