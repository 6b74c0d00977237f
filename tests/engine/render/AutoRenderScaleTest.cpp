#include "engine/render/AutoRenderScale.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float budget = 1.0f / 60;

// Feeds `windows` whole windows of frames of `seconds`, with `spikes` of
// them four times as long; returns the scale after each window.
std::vector<float> feed(AutoRenderScale& scale, int windows, float seconds, int spikes = 0) {
    std::vector<float> after;
    for (int w = 0; w < windows; ++w) {
        for (int i = 0; i < AutoRenderScale::window_frames; ++i)
            scale.add_frame(i < spikes ? seconds * 4 : seconds);
        after.push_back(scale.scale());
    }
    return after;
}

TEST(AutoRenderScaleTest, SlowFramesLowerTheViewAStepAWindowDownToHalf) {
    AutoRenderScale scale(budget);
    EXPECT_EQ(scale.scale(), 1);
    for (int i = 0; i < AutoRenderScale::window_frames - 1; ++i)
        scale.add_frame(budget * 2);
    EXPECT_EQ(scale.scale(), 1) << "judged once the window is whole";
    EXPECT_EQ(feed(scale, 6, budget * 2),
              (std::vector<float>{0.875f, 0.75f, 0.625f, 0.5f, 0.5f, 0.5f}));
}

TEST(AutoRenderScaleTest, ShortFramesRaiseItBackAStepAWindow) {
    AutoRenderScale scale(budget);
    feed(scale, 3, budget * 2);
    ASSERT_EQ(scale.scale(), 0.625f);
    EXPECT_EQ(feed(scale, 4, budget * 0.5f), (std::vector<float>{0.75f, 0.875f, 1, 1}));
}

struct SteadyCase {
    std::string name;
    float seconds;
    int spikes; // four-times-longer frames in each window
};

void PrintTo(const SteadyCase& c, std::ostream* os) {
    *os << c.name;
}

class AutoRenderScaleSteadyTest : public ::testing::TestWithParam<SteadyCase> {};

// Full scale stays while the frames keep within the budget at the 99th percentile.
TEST_P(AutoRenderScaleSteadyTest, KeepsFullScale) {
    AutoRenderScale scale(budget);
    feed(scale, 20, GetParam().seconds, GetParam().spikes);
    EXPECT_EQ(scale.scale(), 1) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Named, AutoRenderScaleSteadyTest,
                         ::testing::Values(SteadyCase{"at_the_budget", budget, 0},
                                           SteadyCase{"a_little_over_it", budget * 1.05f, 0},
                                           SteadyCase{"one_hitch_a_window", budget * 0.9f, 1}),
                         [](const auto& info) { return info.param.name; });

// A display waiting for its refresh shows every frame at the budget: the scale
// tries a step up after calm windows, and a try that is too slow waits longer.
TEST(AutoRenderScaleTest, AtTheRefreshRateItTriesUpAndWaitsLongerAfterAFailedTry) {
    AutoRenderScale scale(budget);
    feed(scale, 1, budget * 2);
    ASSERT_EQ(scale.scale(), 0.875f);
    std::vector<float> calm = feed(scale, AutoRenderScale::first_try_after, budget);
    EXPECT_EQ(calm.back(), 1) << "tried after the calm windows";
    EXPECT_EQ(calm[AutoRenderScale::first_try_after - 2], 0.875f) << "not before";

    feed(scale, 1, budget * 2); // the try was too slow
    ASSERT_EQ(scale.scale(), 0.875f);
    std::vector<float> longer = feed(scale, AutoRenderScale::first_try_after * 2, budget);
    EXPECT_EQ(longer[AutoRenderScale::first_try_after * 2 - 2], 0.875f) << "waits twice as long";
    EXPECT_EQ(longer.back(), 1);
}

} // namespace
} // namespace engine
