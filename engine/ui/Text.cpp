/*
 * Turns a string into glyph quads. The font size and the rect are scaled from canvas units to
 * screen pixels, laid out there, and the placed glyphs are scaled back when drawn. layout() and
 * draw_glyphs() both use pixels_per_unit(), so the transform's scale must not change between them.
 */
#include "engine/ui/Text.hpp"

#include "engine/core/Text.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Fonts.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/detail/OverlayPainter.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int smallest_pixels = 4;
constexpr int largest_pixels = 256;
} // namespace

void Text::describe(Fields& f) {
    Graphic::describe(f);
    f("text", text)("font_size", font_size, Range::above(0, Range::largest))("bold", bold);
    f("alignment", alignment)("wrap", wrap)("line_spacing", line_spacing, Range::size());
    f("upper_case", upper_case)("outline_color", outline_color)("outline_width", outline_width,
                                                                Range::size());
}

std::string Text::shown_text() const {
    return upper_case ? to_upper(text) : text;
}

// Negative (mirrored) scales count by magnitude, and zero becomes 1 because draw_glyphs() divides
// by the result.
float Text::pixels_per_unit() const {
    float scale = std::abs(transform().lossy_scale().y);
    return scale > 0 ? scale : 1;
}

TextLayout Text::layout() const {
    RectTransform* rect = rect_transform();
    std::shared_ptr<Font> font = ui_font(bold);
    if (!rect || !font) return {};
    float ppu = pixels_per_unit();
    TextStyle style;
    // Size 32 at scale 1.5 gives 48 pixels. Size 300 at scale 1 is held to 256, so it shows
    // smaller than asked.
    style.pixel_size =
        std::clamp(static_cast<int>(std::lround(font_size * ppu)), smallest_pixels, largest_pixels);
    style.anchor = alignment;
    style.wrap = wrap;
    style.line_spacing = line_spacing;
    // The box takes the same scale as the font, so wrapping and alignment are worked out in
    // pixels.
    return lay_out_text(*font, shown_text(), rect->size() * ppu, style);
}

void Text::draw(OverlayPainter& painter) {
    RectTransform* rect = rect_transform();
    if (!rect || !ui_font(bold) || text.empty() || draw_color().a <= 0) return;
    TextLayout laid_out = layout();
    Vec2 origin = rect->rect().min;
    if (outline_color.a > 0 && outline_width > 0) {
        Color outline = outline_color;
        // Outline alpha 0.8 on text of alpha 0.5 draws at 0.4.
        outline.a *= draw_color().a;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (dx == 0 && dy == 0) continue;
                // Diagonal copies move the full width on both axes, about 1.41 widths away.
                Vec2 shift = Vec2{static_cast<float>(dx), static_cast<float>(dy)} * outline_width;
                draw_glyphs(painter, laid_out, origin + shift, outline);
            }
        }
    }
    draw_glyphs(painter, laid_out, origin, draw_color());
}

void Text::draw_glyphs(OverlayPainter& painter, const TextLayout& laid_out, Vec2 origin,
                       Color color) {
    std::shared_ptr<Font> font = ui_font(bold);
    float units = 1 / pixels_per_unit();
    for (const TextLayout::PlacedGlyph& g : laid_out.glyphs) {
        painter.quad(transform(), origin + g.min * units, origin + g.max * units, g.uv_min,
                     g.uv_max, color, font->atlas());
    }
}

} // namespace engine
