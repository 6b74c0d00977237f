/*
 * Checks how a list of arguments becomes an Options value, without starting the game. The first
 * tests parse good lines and read the fields back, comparing with an empty line where the default
 * matters. The refused lines run through one parameterised test that expects a UsageError and
 * looks for a telling part of its message. CaseName names those tests after the cases.
 */
#include "app/CommandLine.hpp"

#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

using app::Options;
using app::parse_command_line;
using app::UsageError;

namespace {

// Mixes the two ways of giving a value, "--level=3" in one argument and "--progress", "2" in two,
// and puts flags between them, so a flag that swallowed its neighbour would shift the fields that
// follow.
TEST(CommandLine, ReadsEveryOption) {
    Options o =
        parse_command_line({"--headless", "--scene",    "Level 1", "--level=3",   "--progress",
                            "2",          "--aircraft", "1",       "--autopilot", "--seconds",
                            "60",         "--fps",      "30",      "--seed",      "7",
                            "--prefs",    "/tmp/p",     "--data",  "d",           "--screenshot",
                            "out.png",    "--frames",   "120",     "--size",      "640x360"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "Level 1");
    EXPECT_EQ(o.level, 3);
    EXPECT_EQ(o.progress, 2);
    EXPECT_EQ(o.aircraft, 1);
    EXPECT_TRUE(o.autopilot);
    EXPECT_EQ(o.seconds, 60.0);
    EXPECT_EQ(o.fps, 30.0);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.prefs_dir, "/tmp/p");
    EXPECT_EQ(o.data_dir, "d");
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.frames, 120);
    // "640x360" is split at the x into width and height.
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 360);
}

TEST(CommandLine, ReadsOfflineAndDumpScene) {
    Options o = parse_command_line({"--offline", "--dump-scene", "Level 2", "--verbose"});
    EXPECT_TRUE(o.offline);
    EXPECT_TRUE(o.verbose);
    EXPECT_FALSE(parse_command_line({}).verbose);
    EXPECT_EQ(o.dump_scene, "Level 2");
    EXPECT_FALSE(parse_command_line({}).offline);
    // As the last argument, the option has no value to take, which must be an error and not an
    // empty scene name.
    EXPECT_THROW(parse_command_line({"--dump-scene"}), UsageError);
}

TEST(CommandLine, ReadsTheRenderScale) {
    // The field is an optional, so "not given" stays distinct from a given scale, and the caller
    // can fall back on the saved setting.
    EXPECT_FALSE(parse_command_line({}).render_scale) << "the saved setting then";
    std::optional<app::RenderScale> half =
        parse_command_line({"--render-scale", "0.5"}).render_scale;
    ASSERT_TRUE(half);
    EXPECT_FALSE(half->automatic);
    // Exact comparison works because 0.5 has an exact binary form; a value such as 0.3 would need
    // care over float and double.
    EXPECT_EQ(half->fraction, 0.5f);
    std::optional<app::RenderScale> chosen =
        parse_command_line({"--render-scale=auto"}).render_scale;
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(chosen->automatic);
}

TEST(CommandLine, ReadsAPictureRunAndTheVersion) {
    Options picture = parse_command_line({"--picture", "icon.png", "--aircraft", "7"});
    EXPECT_EQ(picture.picture, "icon.png");
    // The width and height alone cannot tell a default from a size the user typed, hence the
    // separate flag.
    EXPECT_FALSE(picture.size_given) << "a picture then takes its own default size";
    EXPECT_TRUE(parse_command_line({"--picture=a.png", "--size", "64x64"}).size_given);
    EXPECT_TRUE(parse_command_line({"--version"}).version);
    EXPECT_FALSE(parse_command_line({}).version);
    // rfind with position 0 can match at the very start and nowhere else, so this tests the prefix
    // and leaves the version number free.
    EXPECT_EQ(app::version_text().rfind("stormwing ", 0), 0u);
}

// message_part needs to be just a piece of the message, so the rest of the wording can change
// without touching the case.
struct BadCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* message_part;
    // Defined inside the struct and found by argument type. CaseName builds the test's name from
    // this output, so two cases with one name would clash.
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class BadCommandLine : public ::testing::TestWithParam<BadCase> {};

// Not throwing is a failure, and on a wrong message the full text is printed to show what came
// instead.
TEST_P(BadCommandLine, IsRefusedWithAMessage) {
    try {
        parse_command_line(GetParam().arguments);
        FAIL() << "accepted";
    } catch (const UsageError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message_part), std::string::npos)
            << error.what();
    }
}

// Numbers must be whole arguments: "3x" is refused, not read as 3. A flag given a value, as in
// "--headless=yes", counts as an unknown option. Empty values are tried in both forms, since
// "--prefs=" and "--prefs" followed by an empty argument must end the same way. For the render
// scale, 0.1 and 2 lie on either side of the range from 0.25 to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    ::testing::Values(BadCase{"unknownOption", {"--bogus"}, "unknown option '--bogus'"},
                      BadCase{"levelWithoutValue", {"--level"}, "--level needs a value"},
                      BadCase{"levelZero", {"--level", "0"}, "at least 1"},
                      BadCase{"levelNotANumber", {"--level", "3x"}, "'3x'"},
                      BadCase{"negativeFps", {"--fps", "-5"}, "--fps"},
                      BadCase{"sizeWithoutHeight", {"--size", "640"}, "WIDTHxHEIGHT"},
                      BadCase{"sizeEmptyHeight", {"--size", "640x"}, "--size"},
                      BadCase{"flagWithValue", {"--headless=yes"}, "unknown option"},
                      BadCase{"emptyScreenshotName", {"--screenshot="}, "file name"},
                      BadCase{"emptyPictureName", {"--picture", ""}, "--picture needs a file"},
                      BadCase{"versionWithValue", {"--version=2"}, "unknown option"},
                      BadCase{"emptyPrefsArgument", {"--prefs", ""}, "--prefs needs a folder"},
                      BadCase{"emptyPrefsValue", {"--prefs="}, "--prefs needs a folder"},
                      BadCase{"savesWithValue", {"--saves=yes"}, "unknown option"},
                      BadCase{"renderScaleTooSmall", {"--render-scale", "0.1"}, "0.25 to 1"},
                      BadCase{"renderScaleAboveOne", {"--render-scale", "2"}, "0.25 to 1"},
                      BadCase{"renderScaleWord", {"--render-scale", "fast"}, "not 'fast'"}),
    CaseName{});

} // namespace
