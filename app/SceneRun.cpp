#include "app/SceneRun.hpp"

#include "app/PlatformServices.hpp"
#include "engine/platform/SceneManager.hpp"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

namespace app {

int run_scene(const Options& options) {
    auto wall_start = std::chrono::steady_clock::now();
    engine::Resources resources(data_directory(options));
    engine::World world;
    try {
        add_platform_services(world, resources, options);
        engine::SceneManager& scenes = *world.system<engine::SceneManager>();
        scenes.load_now(*options.scene);
        double seconds = options.seconds.value_or(10);
        float frame_time = static_cast<float>(1.0 / options.fps);
        while (world.clock().time_precise() + 1e-9 < seconds) {
            world.frame(frame_time);
            if (scenes.failed_load()) throw *scenes.failed_load();
        }
    } catch (const UsageError& error) {
        std::cerr << "stormwing: " << error.what() << '\n';
        return 2;
    } catch (const engine::DataError& error) {
        std::cerr << "stormwing: " << error.what() << '\n';
        return 2;
    }
    auto wall_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_start)
            .count();
    nlohmann::ordered_json line = {
        {"scene", world.system<engine::SceneManager>()->active_scene()},
        {"outcome", "timeout"},
        {"reason", "time is up"},
        {"kills", 0},
        {"score", 0},
        {"sim_seconds", world.clock().time_precise()},
        {"frames", world.clock().frame_count()},
        {"wall_ms", wall_ms},
    };
    std::cout << line.dump() << '\n';
    world.clear();
    return 0;
}

} // namespace app
