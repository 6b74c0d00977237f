#pragma once
// Fonts: the UI's DejaVu Sans, regular and bold, copied into the build.
//
// Looked for in a "fonts" folder next to the executable, then in the build's
// own copy. If neither holds them, one error line names the places tried and
// texts draw nothing; layout and pointers still work.

#include "engine/ui/Font.hpp"

#include <memory>

namespace engine {

// Null if the font cannot be found or read.
std::shared_ptr<Font> ui_font(bool bold);

} // namespace engine
