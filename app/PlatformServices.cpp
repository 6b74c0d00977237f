/*
 * Settles where a run's data and saves live and adds the matching engine services to its world.
 * The saves' folder is passed in, so the caller decides whether it is the one prefs_directory
 * gives.
 */
#include "app/PlatformServices.hpp"

#include "app/InstallLayout.hpp"

#include "engine/platform/NetworkStatus.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/platform/Random.hpp"
#include "engine/platform/SceneManager.hpp"

#include <random>

namespace app {

std::filesystem::path data_directory(const Options& options) {
    // The order is the rule: the option wins, then an installed copy's share folder, and last the
    // path fixed at build time.
    if (options.data_dir) return *options.data_dir;
    if (auto installed = installed_share_folder()) return *installed / "data";
    return STORMWING_DATA_DIR;
}

std::filesystem::path prefs_directory(const Options& options) {
    std::optional<std::filesystem::path> prefs = options.prefs_dir
                                                     ? std::filesystem::path(*options.prefs_dir)
                                                     : engine::PreferenceStore::default_directory();
    if (!prefs)
        throw UsageError(
            "no place for saved progress: set HOME or XDG_DATA_HOME, or use --prefs DIR");
    return *prefs;
}

void add_platform_services(engine::World& world, engine::Resources& resources,
                           const Options& options, const std::filesystem::path& saves) {
    world.add_system<engine::SceneManager>(world, resources);
    world.add_system<engine::PreferenceStore>(saves);
    // A given seed makes the random numbers repeatable; otherwise each run gets a fresh one.
    world.add_system<engine::Random>(options.seed.value_or(std::random_device{}()));
    // With --offline the detection is not run at all.
    world.add_system<engine::NetworkStatus>(!options.offline && engine::NetworkStatus::detect());
}

} // namespace app
