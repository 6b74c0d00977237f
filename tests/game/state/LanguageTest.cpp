/*
 * Checks the text lookup by language code and key through two routes. A parameterised suite takes
 * hand-picked cases for the rules: which codes select Russian, how exactly a key must match, and
 * what an unknown or empty key gives. A plain test then walks a full table and asks for each key
 * under code 0 and code 1. Both routes pass the code with every call, so no case depends on a
 * language set earlier or on the order in which the tests run.
 */
#include "game/state/Language.hpp"

#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

using game::Language;

namespace {

struct Lookup {
    const char* name;
    int code;
    // Matched exactly, including case and spaces. With code 1, "play" gives "ИГРАТЬ", but "Play"
    // is no key and comes back merely capitalised as "PLAY".
    const char* key;
    const char* shown;
    // GoogleTest finds this overload by argument-dependent lookup and prints the case name for a
    // parameter; without it, it would fall back to dumping the struct's raw bytes.
    friend void PrintTo(const Lookup& c, std::ostream* os) { *os << c.name; }
};

class LanguageLookup : public ::testing::TestWithParam<Lookup> {};

TEST_P(LanguageLookup, ShowsTheTextInCapitals) {
    EXPECT_EQ(Language::LANg(GetParam().code, GetParam().key), GetParam().shown);
}

// Unknown keys are tried in both languages because the fallback is the key itself in capitals,
// whatever the code: "scoreText" gives "SCORETEXT" for 0 and for 1.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageLookup,
    ::testing::Values(
        Lookup{"englishShassy", 0, "shassy", "LANDING GEARS"},
        Lookup{"russianShassy", 1, "shassy", "ШАССИ"},
        Lookup{"codeTwoIsRussian", 2, "yes", "ДА"}, // every non-zero code is Russian
        Lookup{"negativeCodeIsRussian", -1, "forsage", "ФОРСАЖ"},
        Lookup{"englishForsage", 0, "forsage", "FURIOUS"},
        Lookup{"englishUnknownKey", 0, "scoreText", "SCORETEXT"},
        Lookup{"russianUnknownKey", 1, "scoreText", "SCORETEXT"},
        Lookup{"keysAreCaseSensitive", 1, "Play", "PLAY"},
        Lookup{"englishThreeSpaces", 0, "MISSION   FAILED !!!", "MISSION   FAILED !!!"},
        Lookup{"russianThreeSpaces", 1, "MISSION   FAILED !!!", "МИССИЯ ПРОВАЛЕНА !!!"},
        Lookup{"oneSpaceIsNoKey", 1, "MISSION FAILED !!!", "MISSION FAILED !!!"},
        Lookup{"russianLeadingSpaces", 1, "  is now available!", " ТЕПЕРЬ ДОСТУПЕН!"},
        Lookup{"russianQuestion", 1, "Would you like to buy this plane ?",
               "ХОТЕЛИ БЫ ВЫ КУПИТЬ ЭТОТ САМОЛЕТ ?"},
        Lookup{"emptyKey", 0, "", ""}),
    CaseName{});

// Every row of the game's text table in both languages, in capitals as shown.
TEST(LanguageTable, EveryRowInEnglishAndRussian) {
    struct Row {
        const char* key;
        // Usually just the key in capitals, which an unknown key would give too, so the Russian
        // column is what shows that such a row exists. Four rows differ: "shassy", "forsage",
        // "fire gun" and "fire rocket".
        const char* english;
        // Spacing belongs to the translation and need not follow the key: "  is now available!"
        // starts with two spaces, its Russian text with one.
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
        {"Would you like to buy this plane ?", "WOULD YOU LIKE TO BUY THIS PLANE ?",
         "ХОТЕЛИ БЫ ВЫ КУПИТЬ ЭТОТ САМОЛЕТ ?"},
        {"Your stars are not enough!", "YOUR STARS ARE NOT ENOUGH!", "НЕ ХВАТАЕТ ЗВЕЗД!"},
        {"  is now available!", "  IS NOW AVAILABLE!", " ТЕПЕРЬ ДОСТУПЕН!"},
        {"Base is destroyed", "BASE IS DESTROYED", "БАЗА РАЗРУШЕНА"},
        {"Out of boundary line", "OUT OF BOUNDARY LINE", "ВНЕ ГРАНИЦЫ"},
        {"plane crash", "PLANE CRASH", "КРУШЕНИЕ САМОЛЕТА"},
        {"CALIBRATE", "CALIBRATE", "КАЛИБРОВКА"},
        {"fire gun", "GUN", "ПУЛЕМЕТ"},
        {"fire rocket", "ROCKET", "РАКЕТА"},
        {"GAS", "GAS", "ГАЗ"},
        {"score", "SCORE", "ОЧКИ"},
        {"enemy", "ENEMY", "ВРАГИ"},
        {"RADAR WARNING", "RADAR WARNING", "РАДАР ЗАСЕК ВАС"},
        {"REAR", "REAR", "НАЗАД"},
        {"CAM", "CAM", "КАМЕРА"},
        {"TAP: ROLL", "TAP: ROLL", "ЖМИ: БОЧКА"},
        {"TAP: LOOP", "TAP: LOOP", "ЖМИ: ПЕТЛЯ"},
        {"TAP: SPLIT-S", "TAP: SPLIT-S", "ЖМИ: ПЕРЕВОРОТ"},
        {"continue", "CONTINUE", "ПРОДОЛЖИТЬ"},
        {"menu", "MENU", "МЕНЮ"},
        {"PAUSE", "PAUSE", "ПАУЗА"},
        {"resume", "RESUME", "ВЕРНУТЬСЯ"},
        {"level", "LEVEL", "УРОВЕНЬ"},
    };
    for (const Row& row : rows) {
        // EXPECT lets the loop carry on after a mismatch, so one run reports every wrong row. The
        // key is added because all rows share these two lines, and the quotes make leading spaces
        // visible.
        EXPECT_EQ(Language::LANg(0, row.key), row.english) << '"' << row.key << '"';
        EXPECT_EQ(Language::LANg(1, row.key), row.russian) << '"' << row.key << '"';
    }
}

} // namespace
