/*
 * Checks how text is turned into placed glyphs: coverage of the font, line breaks, alignment and
 * capitals. Most tests pass a string, a box size and a style to lay_out_text and examine the glyph
 * boxes, the line count and the number of missing glyphs. In the box, y grows upwards from the
 * bottom edge.
 */
#include "engine/ui/Text.hpp"
#include "engine/ui/Fonts.hpp"
#include "engine/ui/TextLayout.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The font is loaded on the first call and shared by the tests after it. If it is absent, the
// exception fails the test with a clear reason instead of a null dereference.
Font& font() {
    static std::shared_ptr<Font> regular = ui_font(false);
    if (!regular) throw std::runtime_error("DejaVu Sans missing from the build");
    return *regular;
}

} // namespace

TEST(Text, RussianTextHasEveryGlyph) {
    TextStyle style;
    TextLayout layout =
        lay_out_text(font(), "Бонус Уровень - Уничтожай вражеские самолеты и зарабатывай звезды.",
                     {2000, 100}, style);
    EXPECT_EQ(layout.missing_glyphs, 0);
    EXPECT_EQ(layout.lines, 1);
    EXPECT_GT(layout.glyphs.size(), 50u); // every letter drawn, blanks are not
    EXPECT_EQ(lay_out_text(font(), "КРУШЕНИЕ САМОЛЕТА ЁЖ", {2000, 100}, style).missing_glyphs, 0);
}

TEST(Text, GlyphsTheFontLacksAreCounted) {
    TextLayout layout =
        lay_out_text(font(), "A\xE6\x97\xA5Z", {400, 100}, TextStyle{}); // a CJK ideograph
    // The three bytes form one UTF-8 character, so they count as one missing glyph, not three.
    EXPECT_EQ(layout.missing_glyphs, 1);
}

TEST(Text, WrapsAtSpacesInsideTheBox) {
    TextStyle style;
    style.pixel_size = 30;
    TextLayout layout =
        lay_out_text(font(), "LEVEL ACCOMPLISHED WELL DONE PILOT", {300, 400}, style);
    EXPECT_GT(layout.lines, 1);
    for (const auto& g : layout.glyphs) {
        // One pixel of slack on each side allows for glyphs that reach slightly past their advance
        // width.
        EXPECT_GE(g.min.x, -1);
        EXPECT_LE(g.max.x, 301);
    }
    style.wrap = false;
    // Without wrapping, a line break written in the text still starts a new line.
    EXPECT_EQ(lay_out_text(font(), "LEVEL\n12", {300, 400}, style).lines, 2);
}

TEST(Text, AlignmentPlacesTheBlockInTheBox) {
    TextStyle style;
    style.anchor = TextAnchor::LowerRight;
    TextLayout layout = lay_out_text(font(), "99", {400, 200}, style);
    ASSERT_FALSE(layout.glyphs.empty());
    EXPECT_NEAR(layout.glyphs.back().max.x, 400, 4);
    // The box is 200 high, so a top edge below 40 means the line sits at the bottom.
    EXPECT_LT(layout.glyphs.back().max.y, 40);
    style.anchor = TextAnchor::UpperLeft;
    layout = lay_out_text(font(), "99", {400, 200}, style);
    EXPECT_LT(layout.glyphs.front().min.x, 5);
    EXPECT_GT(layout.glyphs.front().max.y, 170);
}

TEST(Text, UpperCaseShowsCapitalsAndKeepsWhatCodeWrote) {
    Text label;
    label.text = "level\n2 шасси";
    EXPECT_EQ(label.shown_text(), "level\n2 шасси");
    label.upper_case = true;
    EXPECT_EQ(label.shown_text(), "LEVEL\n2 ШАССИ");
    // The capitals are made for display only, so code that reads the text gets back what it wrote.
    EXPECT_EQ(label.text, "level\n2 шасси");
}
