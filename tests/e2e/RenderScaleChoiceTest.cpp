// The render scale a run starts with: the option over the saved setting, and
// a saved value out of range read as full scale with a warning.

#include "app/RenderScaleChoice.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "game/state/SavedKeys.hpp"
#include "tests/game/FreshPrefsDir.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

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
    engine::LogSink previous =
        engine::set_log_sink([&](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) warnings += line;
        });
    app::RenderScale scale = app::chosen_render_scale(options, saves);
    engine::set_log_sink(previous);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(scale.automatic, c.automatic);
    EXPECT_EQ(scale.fraction, c.fraction);
    EXPECT_EQ(!warnings.empty(), c.warns) << warnings;
    if (c.warns) {
        EXPECT_NE(warnings.find(std::to_string(*c.saved)), std::string::npos) << warnings;
    }
}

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

} // namespace
