/*
 * Resolves symbolic links in both paths, then tests whether the folder's path is a prefix of the
 * file's. A path that cannot be resolved counts as outside.
 */
#include "engine/data/DataFolder.hpp"

#include "engine/data/DataError.hpp"

#include <algorithm>

namespace engine {

namespace {

bool resolves_inside(const std::filesystem::path& data_dir, const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::weakly_canonical(data_dir, error);
    if (error) return false;
    std::filesystem::path target = std::filesystem::weakly_canonical(file, error);
    if (error) return false;
    // Whole path components are compared, not characters, so /data2/x is not taken to be inside
    // /data.
    auto [step, _] = std::mismatch(folder.begin(), folder.end(), target.begin(), target.end());
    return step == folder.end();
}

} // namespace

void check_inside_data_folder(const std::filesystem::path& data_dir,
                              const std::filesystem::path& file) {
    if (!resolves_inside(data_dir, file)) {
        throw DataError(file.string(), "",
                        "a link that leads outside the data folder " + data_dir.string());
    }
}

} // namespace engine
