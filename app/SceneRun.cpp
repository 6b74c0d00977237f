#include "app/SceneRun.hpp"

#include "app/Runtime.hpp"
#include "engine/platform/SceneManager.hpp"

#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>

namespace app {

int run_scene(const Options& options) {
    auto wall_start = std::chrono::steady_clock::now();
    nlohmann::ordered_json line;
    try {
        Runtime runtime(options, RunMode::Headless);
        engine::World& world = runtime.world();
        runtime.load_scene(*options.scene);
        double seconds = options.seconds.value_or(10);
        float frame_time = static_cast<float>(1.0 / options.fps);
        while (world.clock().time_precise() + 1e-9 < seconds)
            runtime.frame(frame_time);
        auto wall_ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_start)
                .count();
        line = {
            {"scene", runtime.scenes().active_scene()},
            {"outcome", "timeout"},
            {"reason", "time is up"},
            {"kills", 0},
            {"score", 0},
            {"sim_seconds", world.clock().time_precise()},
            {"frames", world.clock().frame_count()},
            {"wall_ms", wall_ms},
        };
    } catch (const UsageError& error) {
        std::cerr << "stormwing: " << error.what() << '\n';
        return 2;
    } catch (const engine::DataError& error) {
        std::cerr << "stormwing: " << error.what() << '\n';
        return 2;
    }
    std::cout << line.dump() << '\n';
    return 0;
}

} // namespace app
