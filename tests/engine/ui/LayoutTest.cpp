/*
 * Checks where widgets land on screen and how large their rects are, for several screen sizes and
 * hierarchies. Each test builds a UiRig, places images by anchor, offset and size, and runs a
 * frame so that the layout is applied before positions are read. Sizes are mostly read straight
 * after a change, as a rect works them out from its current parent when asked. Positions set by
 * code are kept until the screen size changes, which puts the widget back on its anchor.
 */
#include "UiRig.hpp"

#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::UiRig;

namespace {

// The values are screen pixels, so a thousandth of a pixel is close enough.
void expect_near(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

} // namespace

TEST(Layout, WidgetWorldPositionIsItsPivotInScreenPixels) {
    UiRig rig;
    Image& corner =
        make_image(rig.canvas.transform(), "Pause", {{1, 1}, {-60, -60}, {88, 88}}, Color::white());
    Image& centre = make_image(rig.canvas.transform(), "Sight", {{0.5f, 0.5f}, {0, 0}, {64, 64}},
                               Color::white());
    rig.frame();
    // The rig's screen is 1280 x 720. The anchor (1, 1) is its top right corner, and the offset of
    // -60 leads to 1220 and 660. The size of 88 plays no part because the pivot is the measured
    // point.
    expect_near(corner.transform().position(), {1220, 660, 0});
    expect_near(centre.transform().position(), {640, 360, 0});
}

TEST(Layout, CanvasScalesFromTheReferenceByHeight) {
    UiRig rig;
    Image& corner =
        make_image(rig.canvas.transform(), "Pause", {{1, 1}, {-60, -60}, {88, 88}}, Color::white());
    rig.script->set_screen_size({2400, 1080});
    rig.frame();
    Canvas* canvas = rig.canvas.get_component<Canvas>();
    // The height alone decides: 1080 / 720 = 1.5. The width in canvas units is then 2400 / 1.5 =
    // 1600, wider than the reference, and the offset of 60 becomes 90 pixels.
    EXPECT_FLOAT_EQ(canvas->scale_factor(), 1.5f);
    EXPECT_NEAR(canvas->size().x, 1600, 1e-3f);
    expect_near(corner.transform().position(), {2400 - 90, 1080 - 90, 0});
    // 88 units are 132 pixels, left of and below the top-right pivot.
    EXPECT_TRUE(corner.rect_transform()->contains_screen_point({2310 - 131, 989}));
    // The left edge lies at 2310 - 132 = 2178, so 2179 is inside and 2177 is outside.
    EXPECT_FALSE(corner.rect_transform()->contains_screen_point({2310 - 133, 989}));
}

// The whole reference layout fits inside any window: corners stay on screen
// and nothing is cut, in landscape, portrait and at twice the size.
TEST(Layout, AFittingCanvasKeepsTheReferenceLayoutInsideAnyScreen) {
    // The expected scale is the smaller of width / 1280 and height / 720. For 720 x 1280 these are
    // 0.5625 and 1.78, so the width decides; for 2400 x 1080 the height does, with 1.5.
    struct Case {
        Vec2 screen;
        float scale;
    } cases[] = {{{1280, 720}, 1},     {{2560, 1440}, 2},        {{720, 1280}, 0.5625f},
                 {{2400, 1080}, 1.5f}, {{1080, 2400}, 0.84375f}, {{1000, 1000}, 0.78125f}};
    for (const Case& c : cases) {
        UiRig rig;
        Canvas* canvas = rig.canvas.get_component<Canvas>();
        // Without this flag the height alone would set the scale, and a portrait screen would cut
        // off the sides.
        canvas->fit_reference_inside = true;
        // The reference's top-right and bottom-left 88-unit buttons, 16 units from the edges.
        Image& top_right = make_image(rig.canvas.transform(), "Pause",
                                      {{1, 1}, {-60, -60}, {88, 88}}, Color::white());
        Image& bottom_left = make_image(rig.canvas.transform(), "Stick",
                                        {{0, 0}, {60, 60}, {88, 88}}, Color::white());
        rig.script->set_screen_size(c.screen);
        rig.frame();
        EXPECT_FLOAT_EQ(canvas->scale_factor(), c.scale) << c.screen.x << "x" << c.screen.y;
        // The axis that did not decide the scale gets spare room: 720 x 1280 at 0.5625 is 1280
        // units wide but about 2276 high.
        EXPECT_GE(canvas->size().x, 1280 - 1e-3f);
        EXPECT_GE(canvas->size().y, 720 - 1e-3f);
        expect_near(top_right.transform().position(),
                    {c.screen.x - 60 * c.scale, c.screen.y - 60 * c.scale, 0});
        expect_near(bottom_left.transform().position(), {60 * c.scale, 60 * c.scale, 0});
        // Two reference-wide buttons side by side still fit across the screen.
        EXPECT_LE(1280 * c.scale, c.screen.x + 1e-3f);
    }
}

TEST(Layout, StretchedRectsFollowTheirParent) {
    UiRig rig;
    Image& bar =
        make_image(rig.canvas.transform(), "Bar", {{0.5f, 0}, {0, 40}, {400, 40}}, Color::white());
    Object& fill = rig.world.create_object("Fill", &bar.transform());
    auto& fill_rect = fill.add_component<RectTransform>();
    fill_rect.stretch(4);
    rig.frame();
    // The margin of 4 is taken off on both sides of each axis: 400 - 8 = 392 and 40 - 8 = 32.
    EXPECT_EQ(fill_rect.size(), (Vec2{392, 32}));
    bar.rect_transform()->set_size_delta({600, 40});
    // No frame runs after the parent's change, so the child's size must not come from an earlier
    // layout pass.
    EXPECT_EQ(fill_rect.size(), (Vec2{592, 32}));
}

// A rect's size follows its parent's rect and its own canvas as they come and
// go, whatever it was asked before.
TEST(Layout, SizesFollowTheParentAndCanvasTheyHaveNow) {
    UiRig rig;
    Image& wide = make_image(rig.canvas.transform(), "Wide", {{0.5f, 0.5f}, {0, 0}, {400, 40}},
                             Color::white());
    Image& tall = make_image(rig.canvas.transform(), "Tall", {{0.5f, 0.5f}, {0, 0}, {60, 300}},
                             Color::white());
    Object& fill = rig.world.create_object("Fill", &wide.transform());
    auto& fill_rect = fill.add_component<RectTransform>();
    fill_rect.stretch(4);
    rig.frame();
    EXPECT_EQ(fill_rect.size(), (Vec2{392, 32}));

    fill.transform().set_parent(&tall.transform());
    // The same margin of 4 now applies to the 60 x 300 parent.
    EXPECT_EQ(fill_rect.size(), (Vec2{52, 292})) << "moved under another parent";

    Object& bare = rig.world.create_object("Bare", &rig.canvas.transform());
    fill.transform().set_parent(&bare.transform());
    // With no parent rect to fill, only the margins remain, and twice 4 taken from nothing is -8.
    EXPECT_EQ(fill_rect.size(), (Vec2{-8, -8})) << "a parent without a rect: its own size";
    auto& bare_rect = bare.add_component<RectTransform>();
    bare_rect.place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    EXPECT_EQ(fill_rect.size(), (Vec2{92, 42})) << "the parent's rect added later";

    // Unlike the changes above, the removal is given a frame before the size is read.
    rig.world.destroy(bare_rect);
    rig.frame();
    EXPECT_EQ(fill_rect.size(), (Vec2{-8, -8})) << "the parent's rect destroyed";

    Canvas& own = fill.add_component<Canvas>();
    rig.frame();
    // A canvas on the same object sets the rect's size itself, so the margins no longer count.
    EXPECT_EQ(fill_rect.size(), own.size()) << "a canvas of its own added later";
}

TEST(Layout, CodeSetPositionWinsUntilTheScreenChanges) {
    UiRig rig;
    Image& marker = make_image(rig.canvas.transform(), "Marker", {{0.5f, 0.5f}, {0, 0}, {40, 40}},
                               Color::white());
    rig.frame();
    marker.transform().set_position({100, 50, 0});
    // Two more frames show that later layout passes do not pull the marker back to its anchor at
    // (640, 360).
    rig.frame();
    rig.frame();
    expect_near(marker.transform().position(), {100, 50, 0});
    rig.script->set_screen_size({1920, 1080});
    rig.frame();
    // The new screen size discards the position set by code, and the anchor at half of 1920 x 1080
    // applies again.
    expect_near(marker.transform().position(), {960, 540, 0});
}

TEST(Layout, ClonesKeepThePoseTheyAreGiven) {
    UiRig rig;
    Image& original = make_image(rig.canvas.transform(), "Point", {{0.5f, 0.5f}, {0, 0}, {10, 10}},
                                 Color::white());
    rig.frame();
    Object& copy = rig.world.clone(original.object(), Vec3{300, 200, 0}, Quat::identity(),
                                   &rig.canvas.transform());
    rig.frame();
    // The copied anchor and offset would put the clone at (640, 360), so the first layout pass has
    // to respect the pose passed to clone().
    expect_near(copy.transform().position(), {300, 200, 0});
    EXPECT_EQ(copy.get_component<RectTransform>()->size(), (Vec2{10, 10}));
}

TEST(Layout, TouchPositionOnTheCanvas) {
    UiRig rig;
    rig.script->finger_down(0, {100, 100});
    rig.script->finger_down(7, {900, 420});
    rig.frame();
    rig.script->finger_down(7, {900, 420}); // held; a repeated press changes nothing
    rig.frame();
    Canvas* canvas = rig.canvas.get_component<Canvas>();
    int index = rig.input.touch_index(7);
    // The finger id is 7, but it is the second touch, so its index is 1. The calls below take the
    // index, not the id.
    ASSERT_EQ(index, 1);
    expect_near(canvas->touch_position(rig.input, index), {900, 420, 0});
    // An index of -1 stands for no touch and gives the zero vector, as does a canvas that is drawn
    // in world space.
    expect_near(canvas->touch_position(rig.input, -1), {0, 0, 0});
    canvas->render_mode = Canvas::RenderMode::WorldSpace;
    expect_near(canvas->touch_position(rig.input, index), {0, 0, 0});
}
