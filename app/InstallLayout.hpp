#pragma once
// InstallLayout: where an installed game finds what it ships. `cmake --install`
// puts the program in PREFIX/bin and its data and fonts in PREFIX/share/stormwing;
// a game run from its build tree reads the source tree's data instead.

#include <filesystem>
#include <optional>

namespace app {

// PREFIX/share/stormwing beside the running program, when it holds the data.
std::optional<std::filesystem::path> installed_share_folder();

} // namespace app
