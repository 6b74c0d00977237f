#pragma once
// HeavyMission: the game's heaviest mission, for the heavy-load benchmark:
// progress 100 (the level table's fighters and robots, the most attacking the
// player) in "Level 4" or the given scene, flown by the autopilot in an
// aircraft hits wear down but never bring down, every aircraft owned.
// `multiple` copies of each carrier share `multiple` times the level's
// fighters, so the same scene holds that many times the fighters, launched in
// the same time.

#include "app/Autopilot.hpp"
#include "app/Runtime.hpp"

#include <optional>
#include <stdexcept>
#include <string>

namespace game {
class Aeroplan;
}

namespace bench {

class HeavyMission {
  public:
    HeavyMission(const std::optional<std::string>& scene, int multiple, app::RunMode mode,
                 unsigned seed);

    // One frame of `dt` with the autopilot flying; five physics steps at most.
    void frame(float dt);
    // Frames of five physics steps until every launch is done.
    void launch_all();
    // When the carriers have launched their last fighter and dropped their last robot.
    double launches_end() const { return launches_end_; }
    engine::World& world() { return runtime_.world(); }
    app::Runtime& runtime() { return runtime_; }
    // Throws MissionEnded when the mission has ended: a timed frame must be one of play.
    void check_still_flying();

  private:
    void own_every_aircraft();
    void add_carriers(int multiple);
    double last_launch();
    void shield_player();

    app::Runtime runtime_;
    app::Autopilot autopilot_;
    game::Aeroplan* player_ = nullptr;
    double launches_end_ = 0;
};

// The player crashed (into a fighter, say) or the mission was won: that run cannot be timed.
struct MissionEnded : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What flies and walks in a world, for the benchmark's log.
struct Census {
    int carriers = 0, fighters = 0, robots = 0, rockets = 0, bullets = 0;
};
Census count_enemies_and_shots(const engine::World& world);

} // namespace bench
