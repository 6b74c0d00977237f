/*
 * Checks what images, sliders, dropdowns, buttons and text draw, the values they hold and the
 * listeners they call. Each test makes its widgets under the canvas of a UiRig of its own. It then
 * calls setters and reads the widget back, or scripts a finger and runs a frame in which the
 * widget responds. Shape tests run a frame, let the rig's UI fill an Overlay and measure its
 * triangles, not pixels.
 */
#include "UiRig.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

using namespace engine;
using engine::testing::drawn_area;
using engine::testing::UiRig;

TEST(ImageFill, AmountIsClampedToZeroOne) {
    UiRig rig;
    Image& gauge = make_image(rig.canvas.transform(), "Gauge", {}, Color::white());
    // NaN needs a row of its own: it fails every ordered comparison, so a plain std::clamp would
    // hand it back instead of giving 0.
    struct Case {
        float set, expected;
    } cases[] = {{0.3f, 0.3f}, {-0.2f, 0}, {1.7f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        gauge.set_fill_amount(c.set);
        EXPECT_FLOAT_EQ(gauge.fill_amount(), c.expected) << c.set;
    }
}

TEST(ImageFill, DrawnAreaFollowsTheAmount) {
    for (auto method : {Image::FillMethod::Horizontal, Image::FillMethod::Vertical,
                        Image::FillMethod::Radial360}) {
        for (float amount : {0.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.75f, 0.8f, 1.0f}) {
            UiRig rig;
            Image& gauge = make_image(rig.canvas.transform(), "Gauge",
                                      {{0.5f, 0.5f}, {0, 0}, {200, 100}}, Color::white());
            gauge.type = Image::Type::Filled;
            gauge.fill_method = method;
            gauge.set_fill_amount(amount);
            rig.frame();
            Overlay overlay;
            rig.ui.fill(rig.world, overlay);
            float expected = 200 * 100 * amount;
            // The radial fill is compared at 0, 0.25, 0.5, 0.75 and 1. At 0.1 the sector is 36
            // degrees, which from the top covers 50 * 50 * tan 36 / 2, about 908, and not 2000.
            // The skipped amounts have still been through the frame and the fill above.
            if (method == Image::FillMethod::Radial360) {
                // A sector of a rectangle is that share of its area at quarter turns only.
                if (std::fmod(amount * 4, 1.0f) != 0) continue;
            }
            EXPECT_NEAR(drawn_area(overlay), expected, 1.0f)
                << static_cast<int>(method) << " " << amount;
        }
    }
}

TEST(ImageFill, RadialFillStartsAtTheTopGoingClockwise) {
    UiRig rig;
    Image& gauge = make_image(rig.canvas.transform(), "Gauge", {{0, 0}, {100, 100}, {100, 100}},
                              Color::white());
    gauge.type = Image::Type::Filled;
    gauge.fill_method = Image::FillMethod::Radial360;
    gauge.fill_origin = 2;
    // The gauge spans 100 to 200 on both axes, so its centre is (150, 150). A quarter turn the
    // other way from the top would put vertices left of x = 150.
    gauge.set_fill_amount(0.25f);
    rig.frame();
    Overlay overlay;
    rig.ui.fill(rig.world, overlay);
    ASSERT_EQ(overlay.batches().size(), 1u);
    for (const OverlayVertex& v : overlay.batches()[0].triangles) {
        EXPECT_GE(v.position.x, 150 - 1e-3f); // the upper right quarter only
        EXPECT_GE(v.position.y, 150 - 1e-3f);
    }
}

TEST(SliderValue, ClampedToItsRange) {
    UiRig rig;
    Slider& slider = make_slider(rig.canvas.transform(), "Engine", {}, false);
    slider.min_value = -1;
    slider.max_value = 3;
    int changes = 0;
    slider.on_value_changed.add_listener([&](float) { ++changes; });
    struct Case {
        float set, expected;
    } cases[] = {{2, 2}, {5, 3}, {-4, -1}, {0.25f, 0.25f}};
    for (const Case& c : cases) {
        slider.set_value(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.set;
    }
    // The clamped values 2, 3, -1 and 0.25 each differ from the value held before, so each set is
    // heard once.
    EXPECT_EQ(changes, 4);
    slider.set_value(0.25f);
    EXPECT_EQ(changes, 4); // no change, no call
    slider.whole_numbers = true;
    // Rounded to the nearest whole number; cutting off the fraction would give 1.
    slider.set_value(1.6f);
    EXPECT_FLOAT_EQ(slider.value(), 2);
}

TEST(SliderValue, DraggingAVerticalSliderSetsTheValueAndStaysInRange) {
    UiRig rig;
    // x 1200..1280, y 350..650; the handle travels from y = 390 to 610 (inset by half its 80).
    Slider& slider =
        make_slider(rig.canvas.transform(), "Engine", {{0, 0}, {1200, 350}, {80, 300}}, true);
    rig.frame();
    // Middle of the handle's travel: (500 - 390) / 220 = 0.5.
    rig.script->finger_down(0, {1240, 500});
    rig.frame();
    EXPECT_NEAR(slider.value(), 0.5f, 1e-4f);
    // (555 - 390) / 220 = 0.75; measured along the whole track it would be 205 / 300, about 0.68.
    // The sideways step of 10 must not count.
    rig.script->finger_move(0, {1250, 555});
    rig.frame();
    EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
    // (900 - 390) / 220 is about 2.3, which is cut to 1; the drag goes on although the finger has
    // left the slider.
    rig.script->finger_move(0, {1250, 900}); // far above the track
    rig.frame();
    EXPECT_FLOAT_EQ(slider.value(), 1);
    RectTransform* fill = slider.fill_rect.get();
    // At the top value the fill covers the track's full 300, not just the 220 the handle travels.
    EXPECT_NEAR(fill->size().y, 300, 1e-3f);
}

TEST(DropdownValue, ListenerHearsEachChange) {
    UiRig rig;
    Dropdown& lang = make_dropdown(rig.canvas.transform(), "Lang", {"ENGLISH", "РУССКИЙ"}, {});
    std::vector<int> heard;
    lang.on_value_changed.add_listener([&](int v) { heard.push_back(v); });
    lang.set_value(1);
    lang.set_value(1);
    lang.set_value(7); // clamped to the last option
    lang.set_value(0);
    // With two options 7 clamps to 1, which is already held, so it is as silent as the repeated 1.
    EXPECT_EQ(heard, (std::vector<int>{1, 0}));
    EXPECT_EQ(lang.caption->text, "ENGLISH");
}

TEST(DropdownValue, PickingAnItemWithTouchesSetsTheValue) {
    UiRig rig;
    Dropdown& lang =
        make_dropdown(rig.canvas.transform(), "Lang", {"ENGLISH", "РУССКИЙ", "DEUTSCH"},
                      {{0, 1}, {300, -100}, {300, 80}});
    std::vector<int> heard;
    lang.on_value_changed.add_listener([&](int v) { heard.push_back(v); });
    rig.frame();
    rig.tap(0, {450, 580}); // it spans x 300..600, y 540..620
    ASSERT_TRUE(lang.is_open());
    // The items hang below it, 80 high each: the second spans y 380..460.
    rig.tap(0, {450, 420});
    EXPECT_FALSE(lang.is_open());
    EXPECT_EQ(heard, (std::vector<int>{1}));
    EXPECT_EQ(lang.caption->text, "РУССКИЙ");

    rig.tap(0, {450, 580});
    ASSERT_TRUE(lang.is_open());
    rig.tap(0, {1000, 100}); // outside: closes, no change
    EXPECT_FALSE(lang.is_open());
    EXPECT_EQ(heard, (std::vector<int>{1}));
}

TEST(ButtonClick, ListenersRunOnlyWhileInteractable) {
    UiRig rig;
    // Hung by its lower right corner on a canvas 1280 wide, the button spans x 970 to 1130 and y
    // 150 to 310, with its centre at (1050, 230).
    Button& fire =
        make_button(rig.canvas.transform(), "Fire", "FIRE", {{1, 0}, {-150, 150}, {160, 160}});
    int clicks = 0;
    fire.on_click.add_listener([&] { ++clicks; });
    rig.frame();
    // Press and release are in separate frames so that the pressed look can be checked while the
    // finger is down.
    rig.script->finger_down(1, {1050, 230});
    rig.frame();
    EXPECT_TRUE(fire.pressed());
    EXPECT_EQ(fire.target_graphic->tint, fire.pressed_color);
    rig.script->finger_up(1, {1050, 230});
    rig.frame();
    EXPECT_EQ(clicks, 1);
    fire.interactable = false;
    rig.tap(1, {1050, 230});
    EXPECT_EQ(clicks, 1);
    rig.script->finger_down(0, {1050, 230});
    rig.frame();
    rig.script->finger_up(0, {600, 150}); // released elsewhere: no click
    rig.frame();
    fire.interactable = true;
    EXPECT_EQ(clicks, 1);
}

// An outline is the glyphs again behind them, shifted by its width in each of
// eight directions, in its own colour faded with the text's.
TEST(TextOutline, DrawsTheGlyphsShiftedBehindInItsColour) {
    // Nine copies are eight outline shifts plus the text itself. With an outline alpha of 0 only
    // the text is drawn.
    struct Case {
        float alpha;        // of the outline colour
        std::size_t copies; // of the glyphs drawn
    } cases[] = {{0.8f, 9}, {0, 1}};
    for (const Case& c : cases) {
        UiRig rig;
        Text& text = make_text(rig.canvas.transform(), "Height", "HEIGHT 120",
                               {{0.5f, 0.5f}, {0, 0}, {300, 60}}, 30);
        text.color = Color{1, 1, 1, 0.5f};
        text.outline_color = Color{0, 0, 0, c.alpha};
        text.outline_width = 2;
        rig.frame();
        Overlay overlay;
        rig.ui.fill(rig.world, overlay);
        std::vector<OverlayVertex> drawn;
        for (const auto& batch : overlay.batches())
            drawn.insert(drawn.end(), batch.triangles.begin(), batch.triangles.end());
        ASSERT_FALSE(drawn.empty());
        // The slicing below works only if the vertices split evenly among the copies.
        ASSERT_EQ(drawn.size() % c.copies, 0u) << c.alpha;
        std::size_t glyph_vertices = drawn.size() / c.copies;
        // The text itself comes last, on top.
        const OverlayVertex* own = &drawn[drawn.size() - glyph_vertices];
        EXPECT_FLOAT_EQ(own->color.a, 0.5f);
        std::set<std::pair<int, int>> shifts;
        for (std::size_t copy = 0; copy + 1 < c.copies; ++copy) {
            const OverlayVertex* outline = &drawn[copy * glyph_vertices];
            EXPECT_FLOAT_EQ(outline->color.r, 0);
            EXPECT_FLOAT_EQ(outline->color.a, 0.8f * 0.5f);
            // The first vertex gives the copy's shift, and the rest must have moved by the same
            // amount, so no glyph is scaled or bent.
            Vec2 shift = outline->position - own->position;
            for (std::size_t i = 0; i < glyph_vertices; ++i) {
                Vec2 each = outline[i].position - own[i].position;
                EXPECT_NEAR(each.x, shift.x, 1e-3f);
                EXPECT_NEAR(each.y, shift.y, 1e-3f);
            }
            // A set ignores the order of the copies, but two equal shifts would leave fewer than
            // eight entries. Diagonals move by the full 2 on both axes: steps of 2 / sqrt 2, about
            // 1.41, would round to 1 and fail.
            shifts.insert(
                {static_cast<int>(std::lround(shift.x)), static_cast<int>(std::lround(shift.y))});
        }
        std::set<std::pair<int, int>> expected;
        if (c.copies == 9)
            expected = {{-2, -2}, {-2, 0}, {-2, 2}, {0, -2}, {0, 2}, {2, -2}, {2, 0}, {2, 2}};
        EXPECT_EQ(shifts, expected);
    }
}
