// Scroll views and clip rects: dragging the content, presses passed on from
// buttons in the list, clipped drawing and clipped hits.

#include "UiRig.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/ClipRect.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Slider.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using engine::testing::drawn_area;
using engine::testing::UiRig;

namespace {

// A viewport at x 100..400, y 100..300 over 1000 units of content: ten rows,
// row i spanning y 210 - 100i .. 300 - 100i until scrolled.
struct ScrollRig : ::testing::Test {
    UiRig rig;
    ScrollView& list = make_scroll_view(rig.canvas.transform(), "Levels",
                                        {{0, 0}, {100, 100}, {300, 200}}, {300, 1000});
    std::vector<Button*> rows;
    std::vector<int> clicks = std::vector<int>(10, 0);

    ScrollRig() {
        for (int i = 0; i < 10; ++i) {
            Button& row =
                make_button(list.content->transform(), "Level " + std::to_string(i + 1), "",
                            {{0, 1}, {0, -100.0f * static_cast<float>(i)}, {280, 90}});
            row.on_click.add_listener([this, i] { ++clicks[static_cast<std::size_t>(i)]; });
            rows.push_back(&row);
        }
        rig.frame();
    }

    float row_top(int i) const {
        const RectTransform& r =
            *rows[static_cast<std::size_t>(i)]->object().get_component<RectTransform>();
        return r.transform().position().y;
    }
    void drag(Vec2 from, std::vector<Vec2> path) {
        rig.script->finger_down(0, from);
        rig.frame();
        for (Vec2 at : path) {
            rig.script->finger_move(0, at);
            rig.frame();
        }
        rig.script->finger_up(0, path.empty() ? from : path.back());
        rig.frame();
    }
    int total_clicks() const {
        int sum = 0;
        for (int c : clicks)
            sum += c;
        return sum;
    }
};

TEST_F(ScrollRig, AFingerThatMovesOnAButtonScrollsTheListAndClicksNothing) {
    ASSERT_FLOAT_EQ(row_top(0), 300);
    drag({200, 250}, {{200, 265}, {200, 330}, {200, 350}});
    EXPECT_FLOAT_EQ(row_top(0), 400); // followed the finger from where it went down
    EXPECT_EQ(total_clicks(), 0);
    EXPECT_FALSE(rows[0]->pressed());
}

TEST_F(ScrollRig, AFingerThatMovesLessThanTheThresholdStillClicks) {
    drag({200, 250}, {{205, 255}});
    EXPECT_EQ(clicks[0], 1);
    EXPECT_FLOAT_EQ(row_top(0), 300);
}

TEST_F(ScrollRig, TheContentStopsAtItsEnds) {
    drag({200, 250}, {{200, 230}, {200, 20}}); // pulling the top down: nothing above it
    EXPECT_FLOAT_EQ(row_top(0), 300);
    drag({200, 120}, {{200, 140}, {200, 700}, {200, 2500}});
    EXPECT_FLOAT_EQ(row_top(9), -600 + 800); // the last row's bottom on the viewport's
    EXPECT_FLOAT_EQ(row_top(0), 300 + 800);
}

TEST_F(ScrollRig, ButtonsScrolledOutOfTheViewportCannotBePressed) {
    drag({200, 250}, {{200, 270}, {200, 350}}); // up by 100: row 0 at y 310..400, hidden
    rig.tap(0, {200, 350});
    EXPECT_EQ(clicks[0], 0);
    rig.tap(0, {200, 250}); // row 1 now at y 210..300
    EXPECT_EQ(clicks[1], 1);
}

TEST_F(ScrollRig, ASliderInTheListKeepsItsDrag) {
    Slider& volume = make_slider(rows[1]->transform(), "Volume", {{0, 0.5f}, {0, 0}, {280, 40}});
    rig.frame();
    drag({110, 155}, {{180, 155}, {250, 165}});
    EXPECT_GT(volume.value(), 0.4f);
    EXPECT_FLOAT_EQ(row_top(0), 300);
}

TEST(ClipRectDrawing, OnlyThePartInsideThePanelIsDrawn) {
    UiRig rig;
    // A panel at x 0..100, y 0..100 under a 200 x 200 picture centred on its top right corner.
    Object& panel =
        make_image(rig.canvas.transform(), "Panel", {{0, 0}, {0, 0}, {100, 100}}, {1, 1, 1, 0.5f})
            .object();
    make_image(panel.transform(), "Picture", {{1, 1}, {100, 100}, {200, 200}}, Color::white());
    rig.frame();
    Overlay unclipped;
    rig.ui.fill(rig.world, unclipped);
    EXPECT_NEAR(drawn_area(unclipped), 100 * 100 + 200 * 200, 1);

    panel.add_component<ClipRect>();
    Overlay clipped;
    rig.ui.fill(rig.world, clipped);
    EXPECT_NEAR(drawn_area(clipped), 100 * 100 + 100 * 100, 1);
    for (const auto& batch : clipped.batches()) {
        for (const OverlayVertex& v : batch.triangles) {
            EXPECT_GE(v.position.x, -1e-3f);
            EXPECT_LE(v.position.x, 100 + 1e-3f);
        }
    }
}

struct ClipCase {
    const char* what;
    std::vector<Vec2> triangle;
    float area; // inside the box x 0..100, y 0..50
};

TEST(ClipBoxTriangles, KeepExactlyThePartInside) {
    const ClipCase cases[] = {
        {"inside", {{10, 10}, {90, 10}, {10, 40}}, 80 * 30 / 2.0f},
        {"outside", {{110, 10}, {190, 10}, {110, 40}}, 0},
        {"across the right edge", {{50, 0}, {150, 0}, {50, 50}}, 50 * 50 - 25 * 25},
        {"over the whole box", {{-100, -100}, {400, -100}, {-100, 400}}, 100 * 50},
    };
    ClipBox box{{0, 0}, {100, 50}};
    for (const ClipCase& c : cases) {
        std::vector<OverlayVertex> triangle;
        for (Vec2 p : c.triangle)
            triangle.push_back({p, p / 100, Color::white()});
        Overlay overlay;
        std::vector<OverlayVertex> kept = box.clip(triangle);
        if (!kept.empty()) overlay.add(nullptr, kept);
        EXPECT_NEAR(drawn_area(overlay), c.area, 1e-2f) << c.what;
        for (const OverlayVertex& v : kept) {
            EXPECT_TRUE(box.contains(v.position)) << c.what;
            // uv was position / 100: cut corners carry it on.
            EXPECT_NEAR(v.uv.x, v.position.x / 100, 1e-5f) << c.what;
            EXPECT_NEAR(v.uv.y, v.position.y / 100, 1e-5f) << c.what;
        }
    }
}

} // namespace
