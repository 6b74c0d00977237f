/*
 * Loads the named scene from the data directory and prints it as JSON indented by two spaces;
 * options.dump_scene must be set before the call.
 */
#include "app/DumpScene.hpp"

#include "app/PlatformServices.hpp"
#include "engine/data/SceneDump.hpp"

#include <iostream>

namespace app {

int run_dump_scene(const Options& options) {
    engine::Resources resources(data_directory(options));
    std::unique_ptr<engine::World> scene = resources.load_scene(*options.dump_scene);
    std::cout << engine::dump_scene(*scene, resources).dump(2) << '\n';
    return 0;
}

} // namespace app
