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

// Every row of the game's text table in both languages, in capitals as shown.
TEST(LanguageTable, EveryRowInEnglishAndRussian) {
    struct Row {
        const char* key;
        const char* english;
        const char* russian;
    };
    const Row rows[] = {
        {"MISSION   ACCOMPLISHED !!!", "MISSION   ACCOMPLISHED !!!", "МИССИЯ ВЫПОЛНЕНА !!!"},
        {"MISSION   FAILED !!!", "MISSION   FAILED !!!", "МИССИЯ ПРОВАЛЕНА !!!"},
        {"Joystick", "JOYSTICK", "ДЖОЙСТИК"},
        {"Accelerator", "ACCELERATOR", "АКСЕЛЕРАТОР"},
        {"shassy", "LANDING GEARS", "ШАССИ"},
        {"forsage", "FURIOUS", "ФОРСАЖ"},
        {"hangar", "HANGAR", "АНГАР"},
        {"play", "PLAY", "ИГРАТЬ"},
        {"controllability", "CONTROLLABILITY", "УПРАВЛЯЕМОСТЬ"},
        {"speed", "SPEED", "СКОРОСТЬ"},
        {"armor", "ARMOR", "БРОНЯ"},
        {"rocket", "ROCKET", "РАКЕТ"},
        {"height", "HEIGHT", "ВЫСОТА"},
        {"get more rockets", "GET MORE ROCKETS", "ПОЛУЧИТЬ БОЛЬШЕ РАКЕТ"},
        {"bonus rocket", "BONUS ROCKET", "БОНУСНЫЕ РАКЕТЫ"},
        {"best score", "BEST SCORE", "ЛУЧШИЙ РЕЗУЛЬТАТ"},
        {"select levels", "SELECT LEVELS", "ВЫБЕРИТЕ УРОВНИ"},
        {"defense base", "DEFENSE BASE", "ОБОРОНА БАЗЫ"},
        {"buy", "BUY", "КУПИТЬ"},
        {"yes", "YES", "ДА"},
        {"no", "NO", "НЕТ"},
        {"Would you like to buy this plane ?", "WOULD YOU LIKE TO BUY THIS PLANE ?", "ХОТЕЛИ БЫ ВЫ КУПИТЬ ЭТОТ САМОЛЕТ ?"},
        {"Your stars are not enough!", "YOUR STARS ARE NOT ENOUGH!", "НЕ ХВАТАЕТ ЗВЕЗД!"},
        {"  is now available!", "  IS NOW AVAILABLE!", " ТЕПЕРЬ ДОСТУПЕН!"},
        {"Base is destroyed", "BASE IS DESTROYED", "БАЗА РАЗРУШЕНА"},
        {"Out of boundary line", "OUT OF BOUNDARY LINE", "ВНЕ ГРАНИЦЫ"},
        {"plane crash", "PLANE CRASH", "КРУШЕНИЕ САМОЛЕТА"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Language::LANg(0, row.key), row.english) << '"' << row.key << '"';
        EXPECT_EQ(Language::LANg(1, row.key), row.russian) << '"' << row.key << '"';
    }
}

} // namespace
