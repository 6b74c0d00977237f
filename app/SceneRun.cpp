/*
 * Flies one scene without a window and prints a single JSON line about it. Each turn of the loop
 * lets the autopilot touch first, then steps the world, then shows the result to the flight record
 * and the mission outcome. The loop ends on time or on the outcome, whichever comes first.
 */
#include "app/SceneRun.hpp"

#include "app/Autopilot.hpp"
#include "app/FlightRecord.hpp"
#include "app/LevelStart.hpp"
#include "app/MissionOutcome.hpp"
#include "app/Runtime.hpp"
#include "engine/platform/SceneManager.hpp"

#include <chrono>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

namespace app {

namespace {

constexpr double default_seconds = 10;

// The seconds asked for have passed in game time or, once it has stopped or
// slowed (end panels, pause, prompts), in real time.
bool time_is_up(const engine::World& world, double seconds) {
    // The 1e-9 lets a clock that rounding left a hair short of the limit count as there, instead
    // of running one more frame.
    const engine::Clock& clock = world.clock();
    return clock.time_precise() + 1e-9 >= seconds ||
           clock.unscaled_time_precise() + 1e-9 >= seconds;
}

} // namespace

int run_scene(const Options& options) {
    auto wall_start = std::chrono::steady_clock::now();
    nlohmann::ordered_json line;
    { // the run's world shuts down before its line is printed
        Runtime runtime(options, RunMode::Headless);
        engine::World& world = runtime.world();
        runtime.load_scene(start_level(options, runtime.resources(), runtime.saves()));
        std::unique_ptr<Autopilot> autopilot;
        if (options.autopilot) autopilot = std::make_unique<Autopilot>(runtime.script());
        FlightRecord record;
        MissionOutcome outcome;
        double seconds = options.seconds.value_or(default_seconds);
        // The step is fixed and not measured, so a slow machine changes wall_ms but not the length
        // of a step.
        float frame_time = static_cast<float>(1.0 / options.fps);
        // The limit is tested before the first frame, so 0 seconds runs no frame at all.
        while (!time_is_up(world, seconds) && !outcome.finished(world)) {
            // Touches queued in the script reach the next frame, so this has to come before
            // frame().
            if (autopilot) autopilot->before_frame(world);
            runtime.frame(frame_time);
            record.observe(world);
            outcome.observe(world);
        }
        auto wall_ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_start)
                .count();
        // The ordered JSON prints keys in the order they are added here. The active scene is asked
        // for at the end, as the game may have changed scenes since the start. These reads need
        // the runtime alive, while line itself outlives it.
        line["scene"] = runtime.scenes().active_scene();
        outcome.write(line);
        line["sim_seconds"] = world.clock().time_precise();
        line["frames"] = world.clock().frame_count();
        line["wall_ms"] = wall_ms;
        line["player"] = record.to_json();
    }
    std::cout << line.dump() << '\n';
    return 0;
}

} // namespace app
