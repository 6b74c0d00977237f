#pragma once
// Text: UTF-8 text (Latin and Cyrillic, in DejaVu Sans) drawn in the widget's
// rect. font_size is in canvas units; glyphs are rasterised at the size they
// appear on screen, so text stays crisp at any canvas scale. With upper_case
// the text is shown in capitals (Latin and Cyrillic) while `text` keeps what
// code wrote into it. An outline (outline_color with alpha above 0) is drawn
// as the glyphs shifted outline_width canvas units in eight directions behind
// them, so the text reads on any background; it fades with the text's colour.

#include "engine/ui/Graphic.hpp"
#include "engine/ui/TextLayout.hpp"

#include <string>

namespace engine {

class Text : public Graphic {
  public:
    std::string text;
    float font_size = 32;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float line_spacing = 1;
    bool upper_case = false;
    Color outline_color{0, 0, 0, 0};
    float outline_width = 1.5f;

    void describe(Fields& f) override;
    void draw(OverlayPainter& painter) override;

    // The layout as it would be drawn now, in screen pixels (empty without a font).
    TextLayout layout() const;

    // What is shown: `text`, in capitals when upper_case is set.
    std::string shown_text() const;

  private:
    float pixels_per_unit() const;
    void draw_glyphs(OverlayPainter& painter, const TextLayout& laid_out, Vec2 origin, Color color);
};

} // namespace engine
