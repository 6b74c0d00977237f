#pragma once
// Pause: what Esc does in a window, as a game scene's pause button does: time
// stands still (time scale 0, so no physics steps and no timed waits) and every
// sound holds where it is; going on sets time scale 1 and the sound resumes.
// A banner over the HUD says so while paused.

#include "engine/scene/Ref.hpp"
#include "engine/scene/World.hpp"

namespace app {

class Pause {
  public:
    bool paused() const { return paused_; }
    void toggle(engine::World& world);

  private:
    void show_banner(engine::World& world);

    bool paused_ = false;
    engine::Ref<engine::Object> banner_;
};

} // namespace app
