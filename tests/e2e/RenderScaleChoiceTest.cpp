// The render scale a run starts with: the option over the saved setting, and
// a saved value out of range read as full scale with a warning; a run
// follows the saved setting as the hangar changes it.

#include "app/RenderScaleChoice.hpp"
#include "app/Runtime.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/render/Renderer.hpp"
#include "game/state/SavedKeys.hpp"
#include "tests/e2e/ShippedTypes.hpp"
#include "tests/game/FreshPrefsDir.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The first two values are the input and the rest the expected result. An empty `saved` means the
// key is never written, which differs from any saved number.
struct ScaleCase {
    const char* name;
    std::optional<int> saved;
    std::optional<app::RenderScale> option;
    bool automatic;
    float fraction;
    bool warns;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderScaleChoice : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(RenderScaleChoice, FollowsTheOptionThenTheSaves) {
    const ScaleCase& c = GetParam();
    auto dir = game::testing::fresh_prefs_dir("render-scale");
    engine::PreferenceStore saves(dir);
    if (c.saved) saves.set_int(game::saved::RenderScale, *c.saved);
    app::Options options;
    options.render_scale = c.option;
    std::string warnings;
    // The sink is shared by the whole process and this one refers to local variables, so the
    // previous sink is put back right after the call. Lines below warning level are dropped
    // meanwhile.
    engine::LogSink previous =
        engine::set_log_sink([&](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) warnings += line;
        });
    app::RenderScale scale = app::chosen_render_scale(options, saves);
    engine::set_log_sink(previous);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(scale.automatic, c.automatic);
    // Compared exactly: a saved 60 has to come out as the float 0.6f.
    EXPECT_EQ(scale.fraction, c.fraction);
    // Checks both directions: a missing warning fails, and so does an unexpected one.
    EXPECT_EQ(!warnings.empty(), c.warns) << warnings;
    if (c.warns) {
        // The warning has to quote the rejected number, such as 400. Each case that warns has a
        // saved value, so the optional can be read here.
        EXPECT_NE(warnings.find(std::to_string(*c.saved)), std::string::npos) << warnings;
    }
}

// A saved -1 selects the automatic mode and is not out of range, so it gives no warning, while 10
// and 400 do and fall back to 1. The names use underscores because GoogleTest allows no spaces or
// dashes in them.
INSTANTIATE_TEST_SUITE_P(
    Named, RenderScaleChoice,
    ::testing::Values(
        ScaleCase{"nothing_saved", std::nullopt, std::nullopt, false, 1, false},
        ScaleCase{"saved_percent", 60, std::nullopt, false, 0.6f, false},
        ScaleCase{"saved_automatic", -1, std::nullopt, true, 1, false},
        ScaleCase{"option_over_saves", 60, app::RenderScale{false, 0.5f}, false, 0.5f, false},
        ScaleCase{"option_auto_over_saves", 60, app::RenderScale{true, 1}, true, 1, false},
        ScaleCase{"saved_too_small", 10, std::nullopt, false, 1, true},
        ScaleCase{"saved_too_large", 400, std::nullopt, false, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Without --render-scale a saved change takes effect at the next frame, the
// automatic mode included; with the option the saves are not followed.
TEST(RenderScaleFollowing, TheSavedSettingIsFollowedUnlessTheOptionChoseTheScale) {
    const std::filesystem::path data_dir = STORMWING_DATA_DIR;
    e2e::register_shipped_types(data_dir);
    for (bool option : {false, true}) {
        auto dir = game::testing::fresh_prefs_dir("render-scale-follow");
        app::Options options;
        options.data_dir = data_dir.string();
        options.prefs_dir = dir.string();
        options.width = 64;
        options.height = 48;
        // 0.75 differs from the default 1 and from the 0.5 saved later, so each check can tell
        // which source won.
        if (option) options.render_scale = app::RenderScale{false, 0.75f};
        {
            // The inner block ends the runtime, and with it the open saves, before the folder is
            // removed.
            app::Runtime runtime(options, app::RunMode::Offscreen);
            engine::Renderer& renderer = *runtime.renderer();
            EXPECT_EQ(renderer.render_scale(), option ? 0.75f : 1.0f) << option;
            runtime.saves().set_int(game::saved::RenderScale, 50);
            // The saved value is picked up by a frame, not by set_int itself, so the scale is
            // checked only after one has run.
            runtime.frame(0.02f);
            EXPECT_EQ(renderer.render_scale(), option ? 0.75f : 0.5f) << option;

            runtime.saves().set_int(game::saved::RenderScale, -1);
            // This frame switches to the automatic mode first, so that the slow times reported
            // next count towards it.
            runtime.frame(0.02f);
            // Nothing waits here: the times are only reported, 60 x 0.05 s making 3 s of slow
            // frames.
            for (int i = 0; i < 60; ++i)
                runtime.frame_took(0.05f); // three times the budget, a whole window
            if (option) {
                EXPECT_EQ(renderer.render_scale(), 0.75f) << "the option's scale stays";
            } else {
                EXPECT_LT(renderer.render_scale(), 1.0f) << "automatic now: slow frames lower it";
            }
        }
        std::filesystem::remove_all(dir);
    }
}

} // namespace
