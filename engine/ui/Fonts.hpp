#pragma once
// Fonts: the UI's DejaVu Sans, regular and bold, copied into the build.
//
// Looked for in an installed program's font folder, then in a "fonts" folder
// next to the executable, then in the build's own copy. If neither holds them, one error line names the places tried and
// texts draw nothing; layout and pointers still work.

#include "engine/ui/Font.hpp"

#include <filesystem>
#include <memory>

namespace engine {

// The installed program's font folder, searched first; set before the first text is drawn.
void use_installed_fonts(const std::filesystem::path& folder);

// Null if the font cannot be found or read.
std::shared_ptr<Font> ui_font(bool bold);

} // namespace engine
