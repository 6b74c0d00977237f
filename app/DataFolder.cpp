/*
 * Checks the folder from the outside in and throws at the first failure, so the message names the
 * outermost problem.
 */
#include "app/DataFolder.hpp"

namespace app {

void check_data_folder(const Options& options, const std::filesystem::path& folder) {
    std::string named =
        options.data_dir ? "--data " + folder.string() : "the data folder " + folder.string();
    // With an error code given, a failed query reads as false and becomes a UsageError.
    std::error_code error;
    if (!std::filesystem::exists(folder, error))
        throw UsageError(named + ": the folder does not exist");
    if (!std::filesystem::is_directory(folder, error)) throw UsageError(named + ": not a folder");
    if (!std::filesystem::is_directory(folder / "scenes", error))
        throw UsageError(named + ": no scenes folder in it");
}

} // namespace app
