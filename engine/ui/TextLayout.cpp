/*
 * Breaks text into lines, measures them and places their glyphs in a box whose y axis points up.
 * lay_out_text() decodes the string, split_lines() cuts it at newlines, and wrap_paragraph() cuts
 * further at spaces. The measured widths and the line count then decide where the anchor puts each
 * line. No state is kept here between calls.
 */
#include "engine/ui/TextLayout.hpp"

#include "engine/core/Utf8.hpp"

#include <cmath>

namespace engine {

namespace {

struct Line {
    std::u32string text;
    float width = 0;
};

// Must add up advances and kerning just as the pen does in lay_out_text(), or centred and
// right-aligned lines would sit off their place.
float width_of(Font& font, const std::u32string& text, int px) {
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        width += font.glyph(text[i], px).advance;
        if (i + 1 < text.size()) width += font.kerning(text[i], text[i + 1], px);
    }
    return width;
}

// Splits one paragraph at spaces so each line fits `limit` where it can.
void wrap_paragraph(Font& font, const std::u32string& paragraph, int px, float limit,
                    std::vector<Line>& out) {
    std::u32string line;
    std::size_t start = 0;
    while (start <= paragraph.size()) {
        std::size_t space = paragraph.find(U' ', start);
        std::size_t end = space == std::u32string::npos ? paragraph.size() : space;
        std::u32string word = paragraph.substr(start, end - start);
        // An empty line is replaced rather than joined, so leading spaces of a paragraph vanish
        // when wrapping.
        std::u32string candidate = line.empty() ? word : line + U' ' + word;
        // With a limit of 100, a line of 60 that would grow to 130 is pushed and the new word
        // starts the next one. The empty check lets an overlong word stand alone without a blank
        // line before it.
        if (!line.empty() && width_of(font, candidate, px) > limit) {
            out.push_back({line, width_of(font, line, px)});
            line = word;
        } else {
            line = candidate;
        }
        if (space == std::u32string::npos) break;
        start = space + 1;
    }
    // Pushed even when empty, so a blank paragraph still takes up a line.
    out.push_back({line, width_of(font, line, px)});
}

std::vector<Line> split_lines(Font& font, const std::u32string& text, int px, Vec2 box, bool wrap) {
    std::vector<Line> lines;
    std::size_t start = 0;
    // A trailing newline yields one more, empty paragraph, and empty text yields a single empty
    // line.
    for (;;) {
        std::size_t end = text.find(U'\n', start);
        std::u32string paragraph =
            text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
        // A box without width does not wrap, as otherwise nearly every word would get its own
        // line.
        if (wrap && box.x > 0) {
            wrap_paragraph(font, paragraph, px, box.x, lines);
        } else {
            lines.push_back({paragraph, width_of(font, paragraph, px)});
        }
        if (end == std::u32string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Both factors rely on TextAnchor listing rows of three from the top left. MiddleRight is 5: 5 % 3
// = 2 gives 1 across, and 5 / 3 = 1 gives 0.5 up.
float horizontal_factor(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
float vertical_factor(TextAnchor anchor) {
    return 1 - static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

} // namespace

TextLayout lay_out_text(Font& font, std::string_view utf8, Vec2 box, const TextStyle& style) {
    TextLayout layout;
    int px = style.pixel_size;
    std::u32string text = decode_utf8(utf8);
    for (char32_t c : text) {
        if (c != U'\n' && !font.has_glyph(c)) ++layout.missing_glyphs;
    }
    std::vector<Line> lines = split_lines(font, text, px, box, style.wrap);
    float line_height = font.line_height(px) * style.line_spacing;
    float block_height = line_height * static_cast<float>(lines.size());
    float widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, line.width);
    layout.lines = static_cast<int>(lines.size());
    layout.size = {widest, block_height};

    // The top of the block, then one baseline per line below it.
    float top = (box.y - block_height) * vertical_factor(style.anchor) + block_height;
    // For a box 100 high, a block of 40 and a middle anchor, top is 60 * 0.5 + 40 = 70.
    float baseline = top - font.ascent(px);
    for (const Line& line : lines) {
        float pen = std::round((box.x - line.width) * horizontal_factor(style.anchor));
        float y = std::round(baseline);
        for (std::size_t i = 0; i < line.text.size(); ++i) {
            const Font::Glyph& g = font.glyph(line.text[i], px);
            if (g.size.x > 0) {
                // Only the placed position is rounded; the pen keeps its fraction, so rounding
                // errors do not pile up along a line.
                Vec2 min{std::round(pen + g.offset.x), y + g.offset.y};
                layout.glyphs.push_back({min, min + g.size, g.uv_min, g.uv_max});
            }
            pen += g.advance;
            if (i + 1 < line.text.size()) pen += font.kerning(line.text[i], line.text[i + 1], px);
        }
        baseline -= line_height;
    }
    return layout;
}

} // namespace engine
