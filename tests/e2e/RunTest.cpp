// The stormwing executable run as a script runs it: headless lines, the
// autopilot, screenshots of data scenes, the window and the aircraft catalogue.

#include "engine/platform/PreferenceStore.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace {

const std::string stormwing = STORMWING_EXE;
const std::string fixtures = STORMWING_E2E_FIXTURES;
const std::string data_dir = STORMWING_DATA_DIR;
const std::string work_dir = STORMWING_E2E_WORK;

struct RunResult {
    int status = -1;
    std::string out; // stdout, with stderr when asked
};

std::string shell_quoted(const std::string& text) {
    return "'" + text + "'";
}

RunResult run_command(const std::string& command) {
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        result.out.append(buffer.data(), n);
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Each test's own save folder, empty when the test starts: tests run in
// parallel, and saves one run leaves would start the next one's mission elsewhere.
std::string test_prefs() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    std::filesystem::path dir = work_dir + "/prefs/" + name;
    static std::set<std::string> emptied;
    if (emptied.insert(name).second) std::filesystem::remove_all(dir);
    return dir.string();
}

// Runs are seeded (seed 1 unless the arguments name one): an unseeded run
// draws its seed from the device, and the same test would fly another mission.
RunResult run(const std::string& arguments, const std::string& environment = "",
              bool with_errors = false, const std::string& prefs = test_prefs()) {
    std::string seed = arguments.find("--seed") == std::string::npos ? " --seed 1" : "";
    return run_command(environment + " " + shell_quoted(stormwing) + " " + arguments + seed +
                       " --prefs " + shell_quoted(prefs) +
                       (with_errors ? " 2>&1" : " 2>/dev/null"));
}

// What the run writes on stderr, its stdout thrown away; the arguments are the whole command line.
RunResult errors_of(const std::string& arguments, const std::string& environment = "") {
    return run_command(environment + " " + shell_quoted(stormwing) + " " + arguments +
                       " 2>&1 >/dev/null");
}

nlohmann::json last_line(const std::string& out) {
    std::size_t end = out.find_last_not_of('\n');
    std::size_t start = out.rfind('\n', end);
    std::string line = out.substr(start == std::string::npos ? 0 : start + 1, end + 1);
    return nlohmann::json::parse(line, nullptr, false);
}

std::string airfield(const std::string& more) {
    return "--scene Airfield --data " + shell_quoted(fixtures) + " " + more;
}

TEST(HeadlessRun, PrintsOneLineWithTheRunAndThePlayer) {
    RunResult r = run("--headless " + airfield("--seconds 1"));
    ASSERT_EQ(r.status, 0);
    nlohmann::json line = last_line(r.out);
    ASSERT_TRUE(line.is_object()) << r.out;
    std::vector<std::string> keys;
    for (auto it = line.begin(); it != line.end(); ++it)
        keys.push_back(it.key());
    std::set<std::string> expected = {"scene",  "outcome", "reason",   "kills",
                                      "score",  "level",   "progress", "sim_seconds",
                                      "frames", "wall_ms", "player"};
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), expected);
    EXPECT_EQ(line["scene"], "Airfield");
    EXPECT_EQ(line["outcome"], "timeout");
    EXPECT_EQ(line["frames"], 60);
    EXPECT_NEAR(line["sim_seconds"].get<double>(), 1.0, 1e-6);
    const nlohmann::json& player = line["player"];
    ASSERT_TRUE(player.is_object());
    EXPECT_EQ(player["alive"], true);
    ASSERT_EQ(player["position"].size(), 3u);
    EXPECT_TRUE(player["speed"].is_number());
    // Standing on the runway: never above the spawn point.
    EXPECT_LE(player["max_height"].get<double>(), 0.01);
}

TEST(HeadlessRun, ReportsNoPlayerInASceneWithoutOne) {
    RunResult r = run("--headless --scene Other --data " + shell_quoted(STORMWING_ENGINE_FIXTURES) +
                      " --seconds 0.5");
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(last_line(r.out)["player"].is_null()) << r.out;
}

void expect_circuit(const nlohmann::json& line) {
    EXPECT_EQ(line["outcome"], "timeout");
    const nlohmann::json& player = line["player"];
    ASSERT_TRUE(player.is_object()) << line.dump();
    EXPECT_EQ(player["alive"], true);
    EXPECT_GT(player["max_height"].get<double>(), 20);
    double x = player["position"][0], y = player["position"][1], z = player["position"][2];
    EXPECT_LT(std::hypot(x - 1000, z - 1000), 700) << line.dump();
    EXPECT_GT(y, 20);
}

TEST(Autopilot, TakesOffAndFliesACircuitInTheFixture) {
    RunResult r = run("--headless --autopilot " + airfield("--seconds 60"));
    ASSERT_EQ(r.status, 0);
    expect_circuit(last_line(r.out));
}

TEST(Autopilot, StaysOnTheCircuitForLong) {
    RunResult r = run("--headless --autopilot " + airfield("--seconds 240 --fps 50"));
    ASSERT_EQ(r.status, 0);
    nlohmann::json line = last_line(r.out);
    expect_circuit(line);
    EXPECT_LT(line["player"]["max_height"].get<double>(), 200);
}

// Every aircraft of the catalogue, the fast jets that knock the runway on take-off too.
TEST(Autopilot, FliesLevelOneInEveryAircraft) {
    if (!std::filesystem::exists(data_dir + "/scenes/Level 1.json"))
        GTEST_SKIP() << "no Level 1 scene in " << data_dir;
    for (int aircraft = 0; aircraft < 8; ++aircraft) {
        SCOPED_TRACE("aircraft " + std::to_string(aircraft));
        // Past the tutorial, whatever the saves in the work folder hold.
        // Seeded: the autopilot fights, and the fight follows the random draws.
        RunResult r = run("--headless --scene 'Level 1' --progress 2 --autopilot --seconds 60 "
                          "--seed 1 --aircraft " +
                          std::to_string(aircraft));
        ASSERT_EQ(r.status, 0) << r.out;
        expect_circuit(last_line(r.out));
    }
}

struct WinCase {
    const char* name;
    int progress;
    const char* fps;
    const char* seed;
    int kills; // every enemy of the level, at least
    friend void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }
};

class AutopilotWin : public ::testing::TestWithParam<WinCase> {};

// The mission won by flying and shooting through the player's own controls,
// from saves of its own (a new aircraft earned on the way changes the fight).
TEST_P(AutopilotWin, WinsLevelOneThroughThePlayersControls) {
    if (!std::filesystem::exists(data_dir + "/scenes/Level 1.json"))
        GTEST_SKIP() << "no Level 1 scene in " << data_dir;
    const WinCase& c = GetParam();
    std::string prefs = work_dir + "/prefs-autopilot-" + c.name;
    std::filesystem::remove_all(prefs);
    RunResult r = run("--headless --scene 'Level 1' --progress " + std::to_string(c.progress) +
                          " --autopilot --seconds 300 --fps " + c.fps + " --seed " + c.seed,
                      "", false, prefs);
    ASSERT_EQ(r.status, 0) << r.out;
    nlohmann::json line = last_line(r.out);
    EXPECT_EQ(line["outcome"], "accomplished") << line.dump();
    EXPECT_EQ(line["player"]["alive"], true) << line.dump();
    EXPECT_GE(line["kills"].get<int>(), c.kills) << line.dump();
    EXPECT_EQ(line["progress"], c.progress + 1);
}

// Level 5: the carrier's three fighters and the four practice targets. From
// level 8 the carrier's robot marches on a base: the win needs it shot before
// it destroys one, then the four turrets, two emplacements, three dummies, the
// spinning target and the airliner's two escorts before they leave the dome.
INSTANTIATE_TEST_SUITE_P(LevelOne, AutopilotWin,
                         ::testing::Values(WinCase{"levelFive", 5, "60", "1", 7},
                                           WinCase{"levelEightKeepingItsBases", 8, "30", "3", 13}),
                         CaseName{});

// Level 1 flown from an input replay until the mission ends. Offline, so no
// advertisement waits for a tap the replay does not make; from fresh saves,
// since a replay flies the first aircraft, which saves that own a later one
// (earned in another run) would not.
nlohmann::json fly_level_one(const std::string& replay, const std::string& seconds) {
    std::string saves = work_dir + "/saves of " + replay + " " + seconds; // tests run at once
    std::filesystem::remove_all(saves);
    RunResult r = run("--headless --scene 'Level 1' --progress 2 --offline --seconds " + seconds +
                          " --replay " + shell_quoted(fixtures + "/replays/" + replay),
                      "", false, saves);
    EXPECT_EQ(r.status, 0) << r.out;
    return last_line(r.out);
}

struct EndCase {
    const char* name;
    const char* replay;
    const char* reason;
    friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
};

class MissionEnd : public ::testing::TestWithParam<EndCase> {};

// The run ends a second after the failed panel shows, long before its seconds.
TEST_P(MissionEnd, FailsWithTheReasonThePanelShows) {
    if (!std::filesystem::exists(data_dir + "/scenes/Level 1.json"))
        GTEST_SKIP() << "no Level 1 scene in " << data_dir;
    nlohmann::json line = fly_level_one(GetParam().replay, "150");
    EXPECT_EQ(line["outcome"], "failed") << line.dump();
    EXPECT_EQ(line["reason"], GetParam().reason);
    EXPECT_EQ(line["player"]["alive"], false);
    EXPECT_EQ(line["level"], 2);
    EXPECT_EQ(line["progress"], 2);
    EXPECT_LT(line["sim_seconds"].get<double>(), 140);
}

INSTANTIATE_TEST_SUITE_P(
    LevelOne, MissionEnd,
    ::testing::Values(EndCase{"diveIntoTheMeadow", "dive_into_the_meadow.json", "PLANE CRASH"},
                      EndCase{"straightOutOfTheDome", "straight_out_of_the_dome.json",
                              "OUT OF BOUNDARY LINE"}),
    CaseName{});

TEST(MissionEnd, AContinueAfterTheCrashFliesOn) {
    if (!std::filesystem::exists(data_dir + "/scenes/Level 1.json"))
        GTEST_SKIP() << "no Level 1 scene in " << data_dir;
    // The crash shows its panel at about 38 s; the replay taps its way-on
    // button, then pulls up from the dive it is put back into.
    nlohmann::json crashed = fly_level_one("dive_into_the_meadow.json", "60");
    ASSERT_EQ(crashed["outcome"], "failed") << crashed.dump();
    nlohmann::json line = fly_level_one("crash_and_continue.json", "60");
    EXPECT_EQ(line["outcome"], "timeout") << line.dump();
    EXPECT_EQ(line["player"]["alive"], true);
    EXPECT_GT(line["player"]["position"][1].get<double>(), 50) << "flying, not on the ground";
    EXPECT_GT(line["sim_seconds"].get<double>(), crashed["sim_seconds"].get<double>() + 15);
}

// Three fighters fly into a terrain wall: each one counts as shot down for two
// points, and the last one ends the mission.
TEST(MissionEnd, FightersFlyingIntoTerrainAccomplishIt) {
    RunResult r =
        run("--headless --scene 'Fighter wall' --data " + shell_quoted(fixtures) + " --seconds 12");
    ASSERT_EQ(r.status, 0);
    nlohmann::json line = last_line(r.out);
    EXPECT_EQ(line["outcome"], "accomplished") << line.dump();
    EXPECT_EQ(line["kills"], 3);
    EXPECT_EQ(line["score"], 6);
}

// The prompts and the pointing hand slow the game to 0.01 and 0.001 until
// tapped: the autopilot taps them, so game time keeps pace with the frames
// (60 a second), until the time is up or the level's enemies are all down.
// With seed 7 the roll prompt comes up under the pointing hand, which takes
// the tap until its marker is tapped.
TEST(Autopilot, FliesTheTutorialAtFullSpeed) {
    if (!std::filesystem::exists(data_dir + "/scenes/Level 1.json"))
        GTEST_SKIP() << "no Level 1 scene in " << data_dir;
    RunResult r =
        run("--headless --scene 'Level 1' --progress 1 --autopilot --seconds 120 --seed 7");
    ASSERT_EQ(r.status, 0) << r.out;
    nlohmann::json line = last_line(r.out);
    EXPECT_NE(line["outcome"], "failed") << line.dump();
    double frame_seconds = line["frames"].get<double>() / 60;
    EXPECT_GT(line["sim_seconds"].get<double>(), 0.92 * frame_seconds) << line.dump();
    EXPECT_EQ(line["player"]["alive"], true);
}

TEST(Catalogue, TheChosenAircraftsRatingsSetItsTopSpeed) {
    // Entry 1 has a speed rating of 0.5: a top speed of 8 + 20 x 0.5.
    RunResult r = run("--headless --autopilot --aircraft 1 " + airfield("--seconds 40"), "", false);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(last_line(r.out)["player"]["speed"].get<double>(), 18, 0.5);
}

TEST(Catalogue, BadChoicesExitWithOneLine) {
    struct Case {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--aircraft 5 " + airfield(""), "--aircraft 5: the catalogue has 2 aircraft (0 to 1)"},
        {"--aircraft 0 --scene Other --data " + shell_quoted(STORMWING_ENGINE_FIXTURES),
         "--aircraft needs an aircraft catalogue"},
        {"--scene Airfield --data " + shell_quoted(fixtures + "/bad catalogue"),
         "catalogue.json: /aircraft/0/speed: expected a rating from 0 to 1"},
    };
    for (const Case& c : cases) {
        RunResult r = run("--headless " + c.arguments + " --seconds 0.1", "", true);
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
    }
}

TEST(BadArguments, ControlCharactersAreShownEscapedOnTheTerminal) {
    RunResult r = run("--level \"$(printf 'x\\033[2J\\ny')\"", "", true);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("'x\\x1b[2J\\ny'"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
}

TEST(CheckData, TheShippedDataIsSound) {
    RunResult r = run("--check-data", "", true);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("and the catalogue checked, 0 problems\n"), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

TEST(CheckData, PrintsOneLinePerProblemOfEveryKindOfFile) {
    const std::string dir = fixtures + "/check-data";
    RunResult r = run("--check-data --data " + shell_quoted(dir), "", true);
    EXPECT_EQ(r.status, 2);
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = r.out.find('\n', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(r.out.substr(start, end - start));
    std::vector<std::string> expected = {
        dir + "/templates/Tower.json: /components/0/fields/mas: unknown field 'mas'",
        dir + "/scenes/Town.json: malformed JSON",
        dir + "/meshes/hut.json: /parts/1/shape: expected box, wedge",
        dir + "/catalogue.json: /aircraft/1/template: no template named 'Ghost'",
        dir + ": 2 scenes, 2 templates, 2 mesh recipes and the catalogue checked, 4 problems",
    };
    ASSERT_EQ(lines.size(), expected.size()) << r.out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].substr(0, expected[i].size()), expected[i]);
}

// A save folder of its own, holding a store with `file` and `backup` as given ("" for none).
std::string saves_folder(const std::string& name, const std::string& file,
                         const std::string& backup) {
    std::filesystem::path dir = work_dir + "/saves " + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (auto [source, target] : {std::pair{file, "preferences"}, {backup, "preferences.bak"}}) {
        if (!source.empty()) std::filesystem::copy_file(source, dir / target);
    }
    return dir.string();
}

TEST(Saves, PrintsTheSavedValuesAsOneJsonObject) {
    const std::string format_1 = STORMWING_PLATFORM_FIXTURES "/preferences-format-1";
    const std::string damaged = fixtures + "/catalogue.json";
    nlohmann::json saved = {{"Control", 0},
                            {"GeneralScore", 1250},
                            {"Lang", 1},
                            {"Level", 7},
                            {"Plane0", 1},
                            {"Plane3", 1},
                            {"key with spaces\nand a newline", -2147483647 - 1}};
    struct Case {
        std::string name, file, backup;
        nlohmann::json printed;
        std::string said; // on stderr
    } cases[] = {
        {"none", "", "", nlohmann::json::object(), ""},
        {"sound", format_1, "", saved, ""},
        {"damaged", damaged, format_1, saved, "is damaged; using the backup"},
        {"all damaged", damaged, damaged, nlohmann::json::object(), "starting with no saved"},
    };
    for (const Case& c : cases) {
        std::string dir = saves_folder(c.name, c.file, c.backup);
        // Anything said on stderr comes before the one line of values.
        RunResult r = run("--saves", "", true, dir);
        EXPECT_EQ(r.status, 0) << c.name;
        EXPECT_EQ(last_line(r.out), c.printed) << r.out;
        std::string said = r.out.substr(0, r.out.rfind('\n', r.out.size() - 2) + 1);
        if (c.said.empty()) {
            EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        } else {
            EXPECT_NE(said.find(c.said), std::string::npos) << r.out;
        }
        EXPECT_FALSE(std::filesystem::exists(dir + "/preferences.tmp")) << "--saves wrote";
    }
}

TEST(Screenshot, ADataSceneShowsSkyGroundAndHud) {
    std::string file = work_dir + "/airfield.png";
    std::filesystem::remove(file);
    RunResult r =
        run("--screenshot " + shell_quoted(file) + " --frames 30 --size 640x360 " + airfield(""));
    ASSERT_EQ(r.status, 0);
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    std::set<int> colours;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = pixels + 3 * i;
        colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
    auto at = [&](int x, int y) {
        const unsigned char* p = pixels + 3 * (y * w + x);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    std::array<int, 3> sky = at(w / 2, 5), ground = at(5, h * 3 / 5);
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 50u); // a sky gradient at least, not one flat fill
    EXPECT_GT(sky[2], sky[0]);      // blue at the top
    EXPECT_NE(sky, ground);
}

TEST(Window, PlaysForTheSecondsAskedAndExits) {
    // Mesa's EGL, unloaded when SDL closes the window, leaves a few bytes that
    // LeakSanitizer can only blame on an unknown module: not ours to find.
    RunResult r = run(airfield("--seconds 0.5 --size 320x180"),
                      "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\"");
    EXPECT_EQ(r.status, 0);
}

// A recording's gestures (the throttle slid up by a finger, a loop key)
// replayed at 30 and at 144 frames a second fly the same manoeuvre.
TEST(Replay, FliesTheSameManoeuvreAtEveryFrameRate) {
    std::string take = shell_quoted(fixtures + "/replays/throttle_and_loop.json");
    std::vector<nlohmann::json> players;
    for (const char* fps : {"30", "144"}) {
        RunResult r =
            run("--headless " + airfield("--seconds 12 --replay " + take + " --fps " + fps));
        ASSERT_EQ(r.status, 0) << r.out;
        players.push_back(last_line(r.out)["player"]);
    }
    RunResult still = run("--headless " + airfield("--seconds 12"));
    ASSERT_EQ(still.status, 0);
    EXPECT_EQ(last_line(still.out)["player"]["max_height"], 0.0) << "nothing moves it unasked";
    for (const nlohmann::json& player : players) {
        ASSERT_TRUE(player.is_object());
        EXPECT_EQ(player["alive"], true);
        EXPECT_GT(player["max_height"].get<double>(), 10) << "the loop climbs";
    }
    EXPECT_NEAR(players[0]["max_height"].get<double>(), players[1]["max_height"].get<double>(),
                0.5);
    EXPECT_NEAR(players[0]["speed"].get<double>(), players[1]["speed"].get<double>(), 0.5);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(players[0]["position"][axis].get<double>(),
                    players[1]["position"][axis].get<double>(), 2)
            << axis;
    }
}

struct BadReplay {
    std::string arguments;
    std::string message;
};

TEST(Replay, BadFilesAndRecordingsOutsideTheWindowExitWithOneLine) {
    std::string out_of_order = fixtures + "/replays/out_of_order.json";
    for (const BadReplay& bad : std::vector<BadReplay>{
             {"--headless --replay " + shell_quoted(out_of_order),
              out_of_order + ": /events/1/t: out of time order: 1.0 comes after 2.0"},
             {"--headless --replay " + shell_quoted(work_dir + "/no such take.json"),
              work_dir + "/no such take.json: cannot read the file"},
             {"--screenshot " + shell_quoted(work_dir + "/replayed.png") +
                  " --scene 'Render test' --replay " + shell_quoted(out_of_order),
              "--replay needs a data scene (--scene NAME), not \"Render test\""},
             {"--headless --record " + shell_quoted(work_dir + "/take.json"),
              "--record records window play: leave out --headless and --screenshot"}}) {
        RunResult r = run(airfield(bad.arguments), "", true);
        EXPECT_EQ(r.status, 2) << bad.arguments;
        EXPECT_EQ(r.out, "stormwing: " + bad.message + "\n") << bad.arguments;
    }
}

// A window's input, here a replay's, is written as a recording when it closes.
TEST(Window, RecordsItsInput) {
    std::string take = work_dir + "/window take.json";
    std::filesystem::remove(take);
    RunResult r =
        run(airfield("--seconds 1 --size 320x180 --record " + shell_quoted(take) + " --replay " +
                     shell_quoted(fixtures + "/replays/throttle_and_loop.json")),
            "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\"");
    ASSERT_EQ(r.status, 0);
    std::ifstream in(take);
    nlohmann::json recording = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(recording.is_object());
    EXPECT_EQ(recording["stormwing_input"], 1);
    std::vector<std::string> fingers;
    for (const nlohmann::json& event : recording["events"]) {
        if (!event.contains("finger") || event["finger"] != 5) continue;
        fingers.push_back(event["phase"].get<std::string>() + " " +
                          std::to_string(std::lround(event["x"].get<double>())) + "," +
                          std::to_string(std::lround(event["y"].get<double>())));
        EXPECT_GE(event["t"].get<double>(), 0.5 - 1e-3); // replays allow for rounding
    }
    // Scaled to the 320x180 window and back to reference pixels.
    EXPECT_EQ(fingers, (std::vector<std::string>{"down 1196,360", "move 1196,700", "up 1196,700"}));
}

TEST(Window, WithoutADisplayItSaysSoAndFails) {
    RunResult r = run(airfield("--seconds 0.5"), "SDL_VIDEODRIVER=no-such-driver", true);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("cannot open the game window"), std::string::npos) << r.out;
}

// Every bad start ends in one line on stderr that names the argument or file
// and the problem: status 2 for bad arguments or data, 1 for no display.
TEST(BadStart, SaysWhatIsWrongInOneLine) {
    std::string truncated = work_dir + "/truncated catalogue";
    std::filesystem::create_directories(truncated + "/scenes");
    std::ofstream(truncated + "/catalogue.json") << "{ \"aircraft\": [ { \"name\": \"Spa";
    std::string prefs = " --prefs " + shell_quoted(test_prefs());
    std::string headless = "--headless --seconds 0.1" + prefs;
    // SDL's video drivers leave a few bytes that LeakSanitizer blames on no module of ours.
    std::string no_leak_check = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\"";
    std::string no_display =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + no_leak_check;
    struct Case {
        std::string arguments;
        std::string environment;
        int status;
        std::string message;
    } cases[] = {
        {"--bogus", "", 2, "unknown option '--bogus' (try --help)"},
        {"--level", "", 2, "--level needs a value"},
        {"--level 0", "", 2, "--level needs a number of at least 1, not '0'"},
        {"--fps 1e9", "", 2, "--fps needs a number from 1 to 1000, not '1e9'"},
        {"--fps nan", "", 2, "--fps needs a number from 1 to 1000, not 'nan'"},
        {"--fps inf", "", 2, "--fps needs a number from 1 to 1000, not 'inf'"},
        {"--seconds nan", "", 2, "--seconds needs a number of at least 0, not 'nan'"},
        {"--seconds -1", "", 2, "--seconds needs a number of at least 0, not '-1'"},
        {"--frames 1.5", "", 2, "--frames needs a number of at least 1, not '1.5'"},
        {"--size 640", "", 2, "--size needs WIDTHxHEIGHT, such as 1280x720, not '640'"},
        {"--screenshot=", "", 2, "--screenshot needs a file name"},
        {"--data /nonexistent " + headless, "", 2,
         "--data /nonexistent: the folder does not exist"},
        {"--data " + shell_quoted(fixtures + "/templates") + " " + headless, "", 2,
         "templates: no scenes folder in it"},
        {"--level 40 --data " + shell_quoted(fixtures) + " " + headless, "", 2,
         "--level 40 plays in scene 'Level 4', and " + fixtures + "/scenes has no such scene"},
        {"--scene Airfield --data " + shell_quoted(truncated) + " " + headless, "", 2,
         "truncated catalogue/catalogue.json: malformed JSON: parse error at line 1, column 31"},
        {"--size 100000x100000 " + airfield(prefs), "SDL_VIDEODRIVER=offscreen " + no_leak_check, 2,
         "--size 100000x100000 does not fit the display; the largest it offers is 1024x768"},
        {"--size 100000x100000 --screenshot " + shell_quoted(work_dir + "/huge.png"), "", 2,
         "--size 100000x100000 is more than the GL driver can draw; the largest it offers is "},
        {"--screenshot /nonexistent/shot.png", "", 2,
         "--screenshot /nonexistent/shot.png: there is no folder /nonexistent"},
        {"--scene 'No such scene' " + headless, "", 2, "no scene named 'No such scene'"},
        {"--aircraft 9 " + headless, "", 2, "--aircraft 9: the catalogue has 8 aircraft (0 to 7)"},
        {"--progress 40 --data " + shell_quoted(fixtures) + " " + headless, "", 2,
         "--progress 40 plays in scene 'Level 4'"},
        {"--headless --level 1", "TMPDIR=/nonexistent", 2,
         "no temporary folder for a scratch copy of the saves (TMPDIR: "},
        {airfield("--seconds 0.5" + prefs), no_display, 1,
         "cannot open the game window: no display (SDL found only its offscreen driver)"},
    };
    for (const Case& c : cases) {
        RunResult r = errors_of(c.arguments, c.environment);
        EXPECT_EQ(r.status, c.status) << c.arguments;
        EXPECT_EQ(r.out.rfind("stormwing: ", 0), 0u) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
    }
}

// A folder of saves holding these values, or no folder at all for none.
void make_saves(const std::filesystem::path& folder, const std::map<std::string, int>& values) {
    std::filesystem::remove_all(folder);
    if (values.empty()) return;
    engine::PreferenceStore saves(folder);
    for (const auto& [key, value] : values)
        saves.set_int(key, value);
}

const std::map<std::string, int> level_30 = {{"Level", 30}, {"GeneralScore", 40}};

// With --prefs DIR a trial run writes DIR as the game would (a first run's
// set-up included) and loses nothing that was saved there.
TEST(SavesKept, ATrialRunWithPrefsWritesThemAsTheGameWould) {
    struct Case {
        std::map<std::string, int> saved;
        int Level, GeneralScore;
    } cases[] = {{{}, 1, 5}, {level_30, 30, 40}};
    std::filesystem::path folder = work_dir + "/trial saves";
    for (const Case& c : cases) {
        make_saves(folder, c.saved);
        RunResult r = errors_of("--headless --autopilot --level 1 --seconds 3 --prefs " +
                                shell_quoted(folder.string()));
        ASSERT_EQ(r.status, 0) << r.out;
        engine::PreferenceStore after(folder);
        EXPECT_EQ(after.get_int("Level"), c.Level);
        EXPECT_EQ(after.get_int("GeneralScore"), c.GeneralScore);
    }
}

std::map<std::string, std::string> files_in(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    if (!std::filesystem::exists(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// Without --prefs a trial run reads the player's own saves and never writes
// them, not even a first run's set-up.
TEST(SavesKept, ATrialRunNeverWritesThePlayersOwnSaves) {
    std::filesystem::path home = work_dir + "/player home";
    std::filesystem::path own = home / "stormwing";
    for (const auto& saved : {std::map<std::string, int>{}, level_30}) {
        for (const char* trial : {"--level 1", "--progress 1", "--progress 2 --level 3"}) {
            make_saves(own, saved);
            std::map<std::string, std::string> before = files_in(own);
            RunResult r = errors_of(std::string("--headless --autopilot --seconds 3 ") + trial,
                                    "XDG_DATA_HOME=" + shell_quoted(home.string()));
            ASSERT_EQ(r.status, 0) << trial << ": " << r.out;
            EXPECT_EQ(files_in(own), before) << trial << " with " << saved.size() << " saved";
        }
    }
}

// Saves that cannot be written are said once at start, and the run goes on.
TEST(BadStart, UnwritableSavesAreSaidOnceAndTheRunGoesOn) {
    std::string file = work_dir + "/saves are a file";
    std::ofstream(file) << "not a folder";
    RunResult r = errors_of(airfield("--headless --seconds 0.5 --prefs " + shell_quoted(file)));
    EXPECT_EQ(r.status, 0);
    std::string said = "saves in " + file + " cannot be written: ";
    std::size_t at = r.out.find(said);
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("; progress will not be kept\n", at), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("saves in", at + said.size()), std::string::npos)
        << "said once: " << r.out;
}

// --- The hangar ---

nlohmann::json saves_in(const std::string& dir) {
    return nlohmann::json::parse(run("--saves", "", false, dir).out, nullptr, false);
}

TEST(Hangar, AFirstHeadlessStartWritesTheFirstRunSaves) {
    std::string dir = work_dir + "/hangar first run";
    std::filesystem::remove_all(dir);
    RunResult r = run("--headless --scene Menu --seconds 5", "", true, dir);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(last_line(r.out)["scene"], "Menu");
    EXPECT_EQ(r.out.find("error"), std::string::npos) << r.out;
    EXPECT_EQ(saves_in(dir),
              nlohmann::json::parse(R"({"0":1,"Control":0,"GeneralScore":5,"Lang":0,"Level":1})"));
}

// The recording taps level 2, the Mustang card (30 stars), Buy, Yes and Play;
// the mission's pause and menu buttons bring the player back. The run has no
// --scene: a start that asks for no mission opens the hangar.
TEST(Hangar, SelectBuyPlayAndBackToTheMenu) {
    // Back in the hangar the highest open level is selected again.
    struct Stop {
        const char* seconds;
        const char* scene;
        int level;
    };
    for (Stop stop : {Stop{"3.5", "Level 1", 2}, Stop{"6", "Menu", 3}}) {
        std::string dir = work_dir + "/hangar loop";
        std::filesystem::remove_all(dir);
        {
            engine::PreferenceStore saves(dir);
            saves.set_int("Level", 3);
            saves.set_int("GeneralScore", 40);
            saves.set_int("0", 1);
        }
        RunResult r = run("--headless --replay " +
                              shell_quoted(fixtures + "/replays/hangar_buy_and_play.json") +
                              " --seconds " + stop.seconds,
                          "", false, dir);
        ASSERT_EQ(r.status, 0) << r.out;
        nlohmann::json line = last_line(r.out);
        EXPECT_EQ(line["scene"], stop.scene) << r.out;
        EXPECT_TRUE(line["player"].is_object()) << "the mission spawned the aircraft: " << r.out;
        EXPECT_EQ(line["level"], stop.level) << "the level tapped is the level flown";
        nlohmann::json saved = saves_in(dir);
        EXPECT_EQ(saved["2"], 1) << saved;
        EXPECT_EQ(saved["GeneralScore"], 10) << saved;
        EXPECT_EQ(saved["Level"], 3) << saved;
    }
}

// Level 2 is locked at a first run: a tap on its lock selects nothing.
TEST(Hangar, ALockedLevelCannotBeTappedThroughItsLock) {
    std::string dir = work_dir + "/hangar lock";
    std::filesystem::remove_all(dir);
    RunResult r = run("--headless --scene Menu --seconds 1 --replay " +
                          shell_quoted(fixtures + "/replays/hangar_buy_and_play.json"),
                      "", false, dir);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(last_line(r.out)["level"], 1);
}

} // namespace

// --- The bonus scenes ---

namespace {

// "Galaxy" ends accomplished once its minute is up, and its score is added to
// the stars once (a first run starts with 5).
TEST(BonusRun, GalaxyEndsAccomplishedAfterItsMinuteAndAddsTheScoreToTheStarsOnce) {
    std::string prefs = work_dir + "/prefs-galaxy";
    std::filesystem::remove_all(prefs);
    RunResult r =
        run("--headless --scene Galaxy --autopilot --seconds 70 --seed 1", "", false, prefs);
    ASSERT_EQ(r.status, 0);
    nlohmann::json line = last_line(r.out);
    ASSERT_TRUE(line.is_object()) << r.out;
    EXPECT_EQ(line["outcome"], "accomplished");
    EXPECT_GE(line["sim_seconds"].get<double>(), 60);
    EXPECT_LE(line["sim_seconds"].get<double>(), 62.5);
    ASSERT_GT(line["score"].get<int>(), 0); // a score of 0 would hide a second addition
    RunResult saves =
        run_command(shell_quoted(stormwing) + " --saves --prefs " + shell_quoted(prefs));
    nlohmann::json saved = last_line(saves.out);
    ASSERT_TRUE(saved.is_object()) << saves.out;
    EXPECT_EQ(saved["GeneralScore"], 5 + line["score"].get<int>());
}

struct SceneFlight {
    const char* name;
    const char* progress; // a level the hangar plays in that scene
    const char* scene;
    friend void PrintTo(const SceneFlight& c, std::ostream* os) { *os << c.name; }
};

class SceneRun : public ::testing::TestWithParam<SceneFlight> {};

// The level starts in its scene and the autopilot flies it for half a minute
// (in "Otum" the crawlers are still far from the pipe).
TEST_P(SceneRun, TheLevelPlaysInItsSceneAndTheAutopilotFliesItHalfAMinute) {
    const SceneFlight& c = GetParam();
    RunResult r = run(std::string("--headless --progress ") + c.progress +
                          " --autopilot --seconds 30 --seed 1",
                      "", false, work_dir + "/prefs-" + c.name);
    ASSERT_EQ(r.status, 0);
    nlohmann::json line = last_line(r.out);
    ASSERT_TRUE(line.is_object()) << r.out;
    EXPECT_EQ(line["scene"], c.scene);
    EXPECT_EQ(line["outcome"], "timeout");
    EXPECT_EQ(line["player"]["alive"], true);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneRun,
                         ::testing::Values(SceneFlight{"otum", "12", "Otum"},
                                           SceneFlight{"level3", "30", "Level 3"},
                                           SceneFlight{"level4", "40", "Level 4"}),
                         CaseName());

} // namespace
