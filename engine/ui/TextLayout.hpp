#pragma once
// TextLayout: where each glyph of a text goes inside a box, in pixels.
//
// Lines break at '\n' and, when wrapping, at the last space that keeps a line
// inside the box width (a word longer than the box stays whole). Lines are
// aligned inside the box horizontally and the block of lines vertically.

#include "engine/ui/Font.hpp"

#include <array>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
constexpr std::array<std::string_view, 9> enum_names(TextAnchor) {
    return {"upper_left",   "upper_center", "upper_right",  "middle_left", "middle_center",
            "middle_right", "lower_left",   "lower_center", "lower_right"};
}

struct TextLayout {
    struct PlacedGlyph {
        Vec2 min, max; // pixels from the box's bottom left
        Vec2 uv_min, uv_max;
    };
    std::vector<PlacedGlyph> glyphs;
    int missing_glyphs = 0; // code points the font has no glyph for
    int lines = 0;
    Vec2 size; // of the laid-out block, pixels
};

struct TextStyle {
    int pixel_size = 32;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool wrap = true;
    float line_spacing = 1;
};

TextLayout lay_out_text(Font& font, std::string_view utf8, Vec2 box, const TextStyle& style);

} // namespace engine
