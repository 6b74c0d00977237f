#pragma once
// MissionOutcome: how a headless run's mission ended, read from the mission
// controller after each frame. The end counts once the end panel shows or the
// portal opens (the controller's `outcome`); the run ends one second of real
// time later, so the end's first frames are run too. Without an end the run
// reports "timeout" with "time is up".

#include "engine/scene/Ref.hpp"
#include "engine/scene/World.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace game {
class AirplanController;
}

namespace app {

class MissionOutcome {
  public:
    static constexpr double linger_seconds = 1;

    void observe(const engine::World& world);
    // A second of real time has passed since the end showed.
    bool finished(const engine::World& world) const;
    // "outcome", "reason", "kills", "score", "level" and "progress" into `line`.
    void write(nlohmann::ordered_json& line) const;

  private:
    game::AirplanController* mission(const engine::World& world);

    engine::Ref<game::AirplanController> mission_;
    std::optional<double> ended_at_; // unscaled time
    std::string outcome_ = "timeout";
    std::string reason_ = "time is up";
    int kills_ = 0;
    int score_ = 0;
};

} // namespace app
