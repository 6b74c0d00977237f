// A start from the command line reads the saves as the hangar would and sets
// the game state the mission reads, with the shipped catalogue.

#include "app/LevelStart.hpp"
#include "engine/data/Resources.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/SavedKeys.hpp"

#include "tests/e2e/ShippedTypes.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path data_dir = STORMWING_DATA_DIR;

// Each row gives what is saved and which options are set, then the state expected after the start.
// The fields are filled by position, so a new field has to be added at the same place in each row.
struct SavedStart {
    const char* name;
    std::map<std::string, int> saved;
    // An empty optional leaves the option unset. Over a saved Level of 30, `level` 1 changes only
    // curentLevel (Level stays 30, curentLevel becomes 1), while `progress` 2 replaces both.
    std::optional<int> progress, level;
    int Level, GeneralScore, curentLevel;
    const char* flown_template; // the highest owned aircraft
    float maxSpeed;
    // The next aircraft on offer is the lowest one not owned, not the one after the highest owned:
    // with "1" and "3" saved the Hornet flies, yet the offer is number 2, the Mustang at 30. With
    // all owned it is number 0 at 10000000.
    int nextPlaneId, NextPlanePrice;
    const char* NextPlaneName;
};

void PrintTo(const SavedStart& c, std::ostream* os) {
    *os << c.name;
}

class StartFromSaves : public ::testing::TestWithParam<SavedStart> {
  protected:
    static void SetUpTestSuite() { e2e::register_shipped_types(data_dir); }
    void TearDown() override {
        // Airplane is static and outlives the test. It is cleared here, while `resources` still
        // exists, because the fixture's members are destroyed only after TearDown.
        game::DataBase::Airplane = nullptr;
        std::filesystem::remove_all(prefs);
    }

    // The process id keeps test processes running at once apart. Cases within one process share
    // the folder, so it is emptied both before and after each of them.
    std::filesystem::path prefs = std::filesystem::temp_directory_path() /
                                  ("stormwing-level-start-" + std::to_string(::getpid()));
    engine::Resources resources{data_dir};
};

TEST_P(StartFromSaves, SetsTheGameStateAsTheHangarWould) {
    const SavedStart& c = GetParam();
    std::filesystem::remove_all(prefs);
    engine::PreferenceStore saves(prefs);
    for (const auto& [key, value] : c.saved)
        saves.set_int(key, value);
    // These two are static, so an earlier case could leave the expected values behind. Starting
    // from 0 and 25, which no row expects, proves that the start writes both.
    game::DataBase::NextPlanePrice = 0;
    game::DataBase::bonusRocket = 25;
    app::Options options;
    options.progress = c.progress;
    options.level = c.level;
    options.scene = "Level 1"; // a mission asked for: without one the hangar opens

    EXPECT_EQ(app::start_level(options, resources, saves), "Level 1");
    EXPECT_EQ(game::DataBase::Level, c.Level);
    EXPECT_EQ(game::DataBase::GeneralScore, c.GeneralScore);
    EXPECT_EQ(game::DataBase::curentLevel, c.curentLevel);
    EXPECT_EQ(game::DataBase::bonusRocket, 0);
    // Fatal, since the next line dereferences the pointer.
    ASSERT_TRUE(game::DataBase::Airplane);
    EXPECT_EQ(resources.template_name_of(*game::DataBase::Airplane), c.flown_template);
    EXPECT_FLOAT_EQ(game::DataBase::maxSpeed, c.maxSpeed);
    EXPECT_EQ(game::DataBase::nextPlaneId, c.nextPlaneId);
    EXPECT_EQ(game::DataBase::NextPlanePrice, c.NextPlanePrice);
    EXPECT_EQ(game::DataBase::NextPlaneName, c.NextPlaneName);
}

// There is no "0" key: the first aircraft counts as owned without one, as the rows with nothing
// saved for any aircraft also show.
const std::map<std::string, int> all_owned = {
    {"Level", 4}, {"GeneralScore", 9}, {"1", 1}, {"2", 1}, {"3", 1}, {"4", 1}, {"5", 1}, {"6", 1},
    {"7", 1}};

INSTANTIATE_TEST_SUITE_P(
    Cases, StartFromSaves,
    ::testing::Values(
        // A first run's set-up: level 1 and its tutorial, 5 stars, the first aircraft.
        SavedStart{"FirstRun", {}, {}, {}, 1, 5, 1, "Sparrow", 0.3f, 1, 15, "Kestrel"},
        SavedStart{"SavedProgressAndOwnedAircraft",
                   {{"Level", 7}, {"GeneralScore", 40}, {"1", 1}, {"3", 1}},
                   {},
                   {},
                   7,
                   40,
                   7,
                   "Hornet",
                   0.6f,
                   2,
                   30,
                   "Mustang"},
        // A trial run plays from its own numbers and keeps everything else saved.
        SavedStart{"TrialFromLevel30",
                   {{"Level", 30}, {"GeneralScore", 40}},
                   {},
                   1,
                   30,
                   40,
                   1,
                   "Sparrow",
                   0.3f,
                   1,
                   15,
                   "Kestrel"},
        SavedStart{
            "TrialProgress", {{"Level", 30}}, 2, {}, 2, 0, 2, "Sparrow", 0.3f, 1, 15, "Kestrel"},
        SavedStart{"EveryAircraftOwned",
                   all_owned,
                   {},
                   {},
                   4,
                   9,
                   4,
                   "Stormwing",
                   1.0f,
                   0,
                   10000000,
                   "Sparrow"}));

// The hangar sets the game state itself: a start that asks for no mission,
// or asks for "Menu", opens it and leaves the saves and the state alone.
TEST(StartTheHangar, NoMissionAskedForOpensTheMenuUntouched) {
    // This test has no fixture, so it registers the types and cleans up by itself.
    e2e::register_shipped_types(data_dir);
    engine::Resources resources{data_dir};
    auto prefs = std::filesystem::temp_directory_path() /
                 ("stormwing-hangar-start-" + std::to_string(::getpid()));
    std::filesystem::remove_all(prefs);
    engine::PreferenceStore saves(prefs);
    app::Options plain;
    app::Options menu;
    menu.scene = "Menu";
    app::Options autopilot;
    autopilot.autopilot = true;
    app::Options aircraft;
    aircraft.aircraft = 1;
    // A marker value: it must still be 7 after both hangar starts. It is checked before the two
    // mission starts below, which may set the state.
    game::DataBase::curentLevel = 7;
    EXPECT_EQ(app::start_level(plain, resources, saves), "Menu");
    EXPECT_EQ(app::start_level(menu, resources, saves), "Menu");
    // Reading 0 means no level was written; a first run's set-up would have stored 1.
    EXPECT_EQ(saves.get_int(game::saved::Level), 0) << "the first run is the hangar's";
    EXPECT_EQ(game::DataBase::curentLevel, 7);
    // The autopilot or a chosen aircraft counts as asking for a mission even with no scene named,
    // and the mission is then "Level 1".
    EXPECT_EQ(app::start_level(autopilot, resources, saves), "Level 1");
    EXPECT_EQ(app::start_level(aircraft, resources, saves), "Level 1");
    game::DataBase::Airplane = nullptr;
    std::filesystem::remove_all(prefs);
}

} // namespace
