// stormwing: the game's one executable (window play, headless runs, screenshots).

#include "app/CheckData.hpp"
#include "app/CommandLine.hpp"
#include "app/DataFolder.hpp"
#include "app/DumpScene.hpp"
#include "app/EngineTypes.hpp"
#include "app/GameTypes.hpp"
#include "app/InstallLayout.hpp"
#include "app/PictureFile.hpp"
#include "app/PlatformServices.hpp"
#include "app/SceneRun.hpp"
#include "app/Screenshot.hpp"
#include "app/ShowSaves.hpp"
#include "app/WindowPlay.hpp"
#include "engine/content/ContentAssets.hpp"
#include "engine/core/Printable.hpp"
#include "engine/data/DataError.hpp"
#include "engine/physics/CollisionLayerTable.hpp"
#include "engine/scene/AssetRegistry.hpp"
#include "engine/ui/Fonts.hpp"

#include <iostream>

namespace {

// Runs one mode and returns its exit status. The modes are tested in a fixed order and the first
// one set wins: with both screenshot and headless set, the screenshot is taken. Window play is
// what remains when none is set.
int run(const std::vector<std::string>& arguments) {
    app::Options options = app::parse_command_line(arguments);
    if (options.help) {
        std::cout << app::usage_text();
        return 0;
    }
    if (options.version) {
        std::cout << app::version_text() << '\n';
        return 0;
    }
    if (auto installed = app::installed_share_folder()) engine::use_installed_fonts(*installed / "fonts");
    // Returns ahead of the data folder check and the type registration, so showing the saves
    // depends on neither.
    if (options.saves) return app::run_show_saves(options);
    app::check_data_folder(options, app::data_directory(options));
    // Registration comes before every mode below.
    app::register_engine_types();
    // Recipe meshes come from the data directory this run reads.
    engine::register_content_assets(engine::asset_registry(), app::data_directory(options));
    engine::register_collision_layers(engine::asset_registry(), app::data_directory(options));
    app::register_game_types();
    if (options.check_data) return app::run_check_data(options);
    if (options.dump_scene) return app::run_dump_scene(options);
    if (options.picture) return app::run_picture(options);
    if (options.screenshot) return app::run_screenshot(options);
    if (options.headless) return app::run_scene(options);
    return app::run_window(options);
}

} // namespace

// Bad arguments and bad data, wherever a run meets them, end it here: one
// line on stderr and exit status 2.
int main(int argc, char** argv) {
    try {
        // The program name is dropped: `stormwing --headless` passes on the single argument
        // "--headless".
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const app::UsageError& error) {
        // A usage message can quote the user's own text, such as the file name given to --record,
        // so it goes through printable first.
        std::cerr << "stormwing: " << engine::printable(error.what()) << '\n';
    } catch (const engine::DataError& error) {
        std::cerr << "stormwing: " << error.what() << '\n';
    }
    // Reached only from the two handlers above; a normal run has already returned its own status.
    return 2;
}
