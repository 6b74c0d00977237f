#pragma once
// DataFolder: the data directory a run reads, checked once at start so a wrong
// --data says what is wrong with the folder instead of naming a missing scene.

#include "app/CommandLine.hpp"

#include <filesystem>

namespace app {

// Throws UsageError when the folder does not exist, is not a folder, or has
// no scenes folder.
void check_data_folder(const Options& options, const std::filesystem::path& folder);

} // namespace app
