/*
 * Takes the prefix from the running program's own path, two levels up: /opt/game/bin/x leads to
 * /opt/game/share/stormwing.
 */
#include "app/InstallLayout.hpp"

#include <system_error>

namespace app {

std::optional<std::filesystem::path> installed_share_folder() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // Where the link cannot be read, the caller gets nothing.
    if (error) return std::nullopt;
    std::filesystem::path share = exe.parent_path().parent_path() / "share" / "stormwing";
    if (!std::filesystem::is_directory(share / "data" / "scenes", error)) return std::nullopt;
    return share;
}

} // namespace app
