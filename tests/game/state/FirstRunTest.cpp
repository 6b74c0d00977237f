/*
 * Checks that the first-run setup writes its starting keys when the saved level is missing or 0,
 * and leaves the store alone otherwise. Each case fills a store, runs the setup on a second one
 * over the same folder and reads the result through a third, so values have to survive on disk.
 */
#include "game/state/FirstRun.hpp"

#include "engine/platform/PreferenceStore.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/SavedKeys.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

using game::DataBase;

namespace {

namespace fs = std::filesystem;
using Keys = std::map<std::string, int>;

struct FirstRunCase {
    const char* name;
    Keys stored;
    bool runs;
    // A key that was never written reads back as 0, which is how a case shows that the setup left
    // it out.
    Keys after; // every key of `stored` and of the first-run set, as read back
    int bonusRocket;
};

void PrintTo(const FirstRunCase& c, std::ostream* os) {
    *os << c.name;
}

struct FirstRun : ::testing::TestWithParam<FirstRunCase> {
    // The process id and case name keep cases running in parallel out of each other's folders.
    fs::path dir = fs::temp_directory_path() /
                   ("stormwing-first-run-" + std::to_string(::getpid()) + "-" + GetParam().name);
    FirstRun() { fs::remove_all(dir); }
    ~FirstRun() override { fs::remove_all(dir); }
};

TEST_P(FirstRun, WritesTheStartingKeysOnlyWhenNoProgressIsSaved) {
    const FirstRunCase& c = GetParam();
    {
        // The inner scope closes this store before the next one opens the folder.
        engine::PreferenceStore store(dir);
        for (const auto& [key, value] : c.stored)
            store.set_int(key, value);
    }
    // Not zero, so a reset to 0 can be told from an untouched value.
    DataBase::bonusRocket = 25; // earned in an earlier hangar visit
    {
        engine::PreferenceStore store(dir);
        EXPECT_EQ(game::set_up_first_run(store), c.runs);
    }
    EXPECT_EQ(DataBase::bonusRocket, c.bonusRocket);
    engine::PreferenceStore reopened(dir); // what the next start reads
    for (const auto& [key, value] : c.after)
        EXPECT_EQ(reopened.get_int(key), value) << key;
}

// Level 0 counts as no progress, but -1 counts as saved and is kept.
INSTANTIATE_TEST_SUITE_P(
    Saved, FirstRun,
    ::testing::Values(
        FirstRunCase{
            "empty_store", {}, true, {{"Level", 1}, {"Lang", 0}, {"GeneralScore", 5}, {"0", 1}}, 0},
        // After starting over: the stars go back to 5 and the language to English.
        FirstRunCase{
            "started_over",
            {{"Level", 0}, {"GeneralScore", 40}, {"Lang", 1}, {"3", 1}, {"Control", 1}},
            true,
            {{"Level", 1}, {"Lang", 0}, {"GeneralScore", 5}, {"0", 1}, {"3", 1}, {"Control", 1}},
            0},
        FirstRunCase{"progress_saved",
                     {{"Level", 7}, {"GeneralScore", 40}, {"Lang", 1}},
                     false,
                     {{"Level", 7}, {"Lang", 1}, {"GeneralScore", 40}, {"0", 0}},
                     25},
        FirstRunCase{
            "negative_level", {{"Level", -1}}, false, {{"Level", -1}, {"GeneralScore", 0}}, 25}),
    CaseName{});

} // namespace
