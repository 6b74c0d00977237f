/*
 * Finds the two UI fonts on disk and keeps them for the life of the program. ui_font searches the
 * candidate folders in order on its first call and hands out the same shared fonts afterwards.
 */
#include "engine/ui/Fonts.hpp"

#include "engine/core/Log.hpp"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace engine {

namespace {

std::optional<std::filesystem::path>& installed_folder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::vector<std::filesystem::path> font_folders() {
    std::vector<std::filesystem::path> folders;
    if (installed_folder()) folders.push_back(*installed_folder());
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) folders.push_back(exe.parent_path() / "fonts");
    folders.emplace_back(STORMWING_FONT_DIR);
    return folders;
}

std::shared_ptr<Font> find_font(const char* file) {
    std::string tried;
    for (const auto& folder : font_folders()) {
        std::filesystem::path path = folder / file;
        tried += (tried.empty() ? "" : ", ") + path.string();
        // Only a missing file moves the search on. The first one that exists decides: if it fails
        // to load, the result is null and later folders are not tried.
        if (!std::filesystem::exists(path)) continue;
        try {
            return Font::load(path.string());
        } catch (const std::runtime_error& e) {
            log_error("ui: ", e.what());
            return nullptr;
        }
    }
    log_error("ui: font ", file, " not found (tried ", tried, "); texts are not drawn");
    return nullptr;
}

} // namespace

void use_installed_fonts(const std::filesystem::path& folder) {
    installed_folder() = folder;
}

std::shared_ptr<Font> ui_font(bool bold) {
    // Both searches run once, on the first call for either weight. Null results are kept too, and
    // a folder installed afterwards has no effect.
    static std::shared_ptr<Font> regular = find_font("DejaVuSans.ttf");
    static std::shared_ptr<Font> heavy = find_font("DejaVuSans-Bold.ttf");
    return bold ? heavy : regular;
}

} // namespace engine
