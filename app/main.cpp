// stormwing: the game's one executable (window play, headless runs, screenshots).

#include "app/CommandLine.hpp"
#include "app/Demo.hpp"
#include "app/DumpScene.hpp"
#include "app/EngineTypes.hpp"
#include "app/GameTypes.hpp"
#include "app/SceneRun.hpp"
#include "app/Screenshot.hpp"

#include <iostream>

int main(int argc, char** argv) {
    app::Options options;
    try {
        options = app::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const app::UsageError& error) {
        std::cerr << "stormwing: " << error.what() << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << app::usage_text();
        return 0;
    }
    app::register_engine_types();
    app::register_game_types();
    if (options.dump_scene) return app::run_dump_scene(options);
    if (options.screenshot) return app::run_screenshot(options);
    if (options.scene) return app::run_scene(options);
    std::cerr
        << "stormwing: the game window is not built yet; running a short headless demo instead\n";
    return app::run_demo(options);
}
