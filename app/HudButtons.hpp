#pragma once
// HudButtons: the mission HUD's buttons that the desktop keys and the
// autopilot press, by their names in the level scenes. Each is found where it
// shows: the gun has one button per control mode, and only one is on.

#include "engine/scene/Ref.hpp"
#include "engine/scene/World.hpp"

#include <array>
#include <cstddef>

namespace app {

enum class HudButton { Gun, Rocket, RearView, Afterburner, Gear, count };

class HudButtons {
  public:
    // The button of `which` that shows now, or null.
    const engine::Object* shown(const engine::World& world, HudButton which);

  private:
    // The one found before, while it shows (a lookup scans every object).
    std::array<engine::Ref<engine::Object>, static_cast<std::size_t>(HudButton::count)> found_;
};

} // namespace app
