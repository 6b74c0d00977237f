// bench_headless: a headless mission as `--headless --autopilot` flies it, at
// 60 frames a second, watched as that run watches it: the scene load (the runtime, the scene and
// whatever it builds when loaded) timed apart from the flight frames. "Level 1" at level 1, and at
// level 8 with its carriers and robots. The machine is shared: each figure is the median of three
// runs.

#include "app/Autopilot.hpp"
#include "app/EngineTypes.hpp"
#include "app/FlightRecord.hpp"
#include "app/GameTypes.hpp"
#include "app/LevelStart.hpp"
#include "app/MissionOutcome.hpp"
#include "app/Runtime.hpp"
#include "bench/common/Timing.hpp"
#include "engine/content/ContentAssets.hpp"
#include "engine/physics/CollisionLayerTable.hpp"
#include "engine/scene/AssetRegistry.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int flight_frames = 1800; // 30 s of game time
constexpr int runs = 3;
constexpr float frame_time = 1.0f / 60;

struct Figures {
    double load_ms = 0;
    double ms_per_frame = 0;
};

using Clock = std::chrono::steady_clock;

double elapsed_ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

Figures fly(int level) {
    app::Options options;
    options.level = level;
    options.progress = std::max(level, 2); // past the first level's tutorial prompts
    options.seed = 5;
    options.autopilot = true;
    Figures f;
    auto load_start = Clock::now();
    app::Runtime runtime(options, app::RunMode::Headless);
    runtime.load_scene(app::start_level(options, runtime.resources(), runtime.saves()));
    f.load_ms = elapsed_ms(load_start);
    app::Autopilot autopilot(runtime.script());
    app::FlightRecord record;
    app::MissionOutcome outcome;
    engine::World& world = runtime.world();
    auto flight_start = Clock::now();
    for (int i = 0; i < flight_frames; ++i) {
        autopilot.before_frame(world);
        runtime.frame(frame_time);
        record.observe(world);
        outcome.observe(world);
    }
    f.ms_per_frame = elapsed_ms(flight_start) / flight_frames;
    return f;
}

void measure_and_print(int level) {
    std::vector<double> load, frame;
    for (int i = 0; i < runs; ++i) {
        Figures f = fly(level);
        load.push_back(f.load_ms);
        frame.push_back(f.ms_per_frame);
        std::fprintf(stderr, "level %d run %d: load %.1f ms, %.4f ms a frame\n", level, i + 1,
                     f.load_ms, f.ms_per_frame);
    }
    std::printf("level%d_headless_load_ms: %.1f\n", level, bench::percentile(load, 0.5));
    std::printf("level%d_headless_ms_per_frame: %.4f\n", level, bench::percentile(frame, 0.5));
}

} // namespace

int main() {
    app::register_engine_types();
    engine::register_content_assets(engine::asset_registry(), STORMWING_DATA_DIR);
    engine::register_collision_layers(engine::asset_registry(), STORMWING_DATA_DIR);
    app::register_game_types();
    measure_and_print(1);
    measure_and_print(8);
}
