#pragma once
// A data file must lie inside its data folder: names with ".." are refused
// where they are read, and a symbolic link (to a file or a folder on the way)
// that leads out of the folder is refused here.

#include <filesystem>

namespace engine {

// Throws DataError naming `file` when it resolves to a place outside `data_dir`.
void check_inside_data_folder(const std::filesystem::path& data_dir,
                              const std::filesystem::path& file);

} // namespace engine
