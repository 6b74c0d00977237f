// The saved keys as they stand in the preference file. Code reaches them only
// through their constants, so a misspelt constant would quietly start every
// player afresh: the names are pinned here, once, as the file holds them.

#include "game/state/SavedKeys.hpp"

#include "engine/platform/PreferenceStore.hpp"
#include "tests/game/FreshPrefsDir.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace game {
namespace {

TEST(SavedKeys, AreWrittenUnderTheirOwnNames) {
    std::filesystem::path dir = testing::fresh_prefs_dir("saved-keys");
    {
        engine::PreferenceStore store(dir);
        store.set_int(saved::Level, 1);
        store.set_int(saved::GeneralScore, 2);
        store.set_int(saved::Lang, 3);
        store.set_int(saved::Control, 4);
        store.set_int(saved::stop, 5);
        store.set_int(saved::plane(0), 6);
        store.set_int(saved::plane(7), 7);
        store.set_int(saved::plane(12), 8);
    }
    std::ifstream file(engine::PreferenceStore(dir).file(), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    auto stored = engine::PreferenceStore::decode(bytes);
    ASSERT_TRUE(stored);
    std::map<std::string, std::int32_t, std::less<>> expected{{"Level", 1}, {"GeneralScore", 2},
                                                              {"Lang", 3},  {"Control", 4},
                                                              {"stop", 5},  {"0", 6},
                                                              {"7", 7},     {"12", 8}};
    EXPECT_EQ(*stored, expected);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace game
