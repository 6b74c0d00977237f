#pragma once
// The engine's platform services for a run, as the command line sets them:
// scenes from --data DIR (else the source tree's data/), the saves' folder
// (SaveFolder.hpp), --seed, --offline.

#include "app/CommandLine.hpp"
#include "engine/data/Resources.hpp"
#include "engine/scene/World.hpp"

#include <filesystem>

namespace app {

std::filesystem::path data_directory(const Options& options);
// --prefs DIR, else the player's own; UsageError when there is neither.
std::filesystem::path prefs_directory(const Options& options);

// Adds the scene manager (on `resources`), the preference store on `saves`,
// random numbers and network status.
void add_platform_services(engine::World& world, engine::Resources& resources,
                           const Options& options, const std::filesystem::path& saves);

} // namespace app
