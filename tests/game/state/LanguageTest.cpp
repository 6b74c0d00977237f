#include "game/state/Language.hpp"

#include <gtest/gtest.h>

using game::Language;

namespace {

struct Lookup {
    int code;
    const char* key;
    const char* shown;
};

void PrintTo(const Lookup& c, std::ostream* os) {
    *os << c.code << " \"" << c.key << '"';
}

class LanguageLookup : public ::testing::TestWithParam<Lookup> {};

TEST_P(LanguageLookup, ShowsTheTextInCapitals) {
    EXPECT_EQ(Language::LANg(GetParam().code, GetParam().key), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LanguageLookup,
    ::testing::Values(
        Lookup{0, "shassy", "LANDING GEARS"}, Lookup{1, "shassy", "ШАССИ"},
        Lookup{2, "yes", "ДА"}, // every non-zero code is Russian
        Lookup{-1, "forsage", "ФОРСАЖ"}, Lookup{0, "forsage", "FURIOUS"},
        Lookup{0, "scoreText", "SCORETEXT"}, Lookup{1, "scoreText", "SCORETEXT"},
        Lookup{1, "Play", "PLAY"}, // case-sensitive keys
        Lookup{0, "MISSION   FAILED !!!", "MISSION   FAILED !!!"},
        Lookup{1, "MISSION   FAILED !!!", "МИССИЯ ПРОВАЛЕНА !!!"},
        Lookup{1, "MISSION FAILED !!!", "MISSION FAILED !!!"}, // the three spaces matter
        Lookup{1, "  is now available!", " ТЕПЕРЬ ДОСТУПЕН!"},
        Lookup{1, "Would you like to buy this plane ?", "ХОТЕЛИ БЫ ВЫ КУПИТЬ ЭТОТ САМОЛЕТ ?"},
        Lookup{0, "", ""}));

} // namespace
