/*
 * Turns an interface key and a language code into the text to show. The rows form a constant table
 * that LANg scans from the top until a key matches; the chosen column, or the key itself when no
 * row matches, then goes through engine::to_upper. Nothing is kept between calls, so a change of
 * language shows at the next lookup.
 */
#include "game/state/Language.hpp"

#include "engine/core/Text.hpp"

#include <array>
#include <string_view>

namespace game {

namespace {

// The views point at string literals, which live as long as the program, so a row owns nothing.
// The table's length is written out: a new row needs the 55 raised too, or the build fails, while
// too large a number leaves rows with empty keys at the end.
struct Row {
    std::string_view key;
    std::string_view english;
    std::string_view russian;
};

// The English column equals the key except in six rows. Spaces are part of the keys.
constexpr std::array<Row, 55> table = {{
    {"MISSION   ACCOMPLISHED !!!", "MISSION   ACCOMPLISHED !!!", "МИССИЯ ВЫПОЛНЕНА !!!"},
    {"MISSION   FAILED !!!", "MISSION   FAILED !!!", "МИССИЯ ПРОВАЛЕНА !!!"},
    {"Joystick", "Joystick", "джойстик"},
    {"Accelerator", "Accelerator", "акселератор"},
    {"shassy", "Landing gears", "шасси"},
    {"forsage", "furious", "форсаж"},
    {"hangar", "HANGAR", "ангар"},
    {"play", "PLAY", "играть"},
    {"controllability", "controllability", "управляемость"},
    {"speed", "speed", "скорость"},
    {"armor", "armor", "броня"},
    {"rocket", "rocket", "ракет"},
    {"height", "height", "высота"},
    {"get more rockets", "get more rockets", "получить больше ракет"},
    {"bonus rocket", "bonus rocket", "бонусные ракеты"},
    {"best score", "best score", "лучший результат"},
    {"select levels", "select levels", "выберите уровни"},
    {"defense base", "defense base", "оборона базы"},
    {"buy", "buy", "купить"},
    {"yes", "yes", "да"},
    {"no", "no", "нет"},
    {"Would you like to buy this plane ?", "Would you like to buy this plane ?",
     "Хотели бы вы купить этот самолет ?"},
    {"Your stars are not enough!", "Your stars are not enough!", "не хватает звезд!"},
    {"  is now available!", "  is now available!", " теперь доступен!"},
    {"Base is destroyed", "Base is destroyed", "База разрушена"},
    {"Out of boundary line", "Out of boundary line", "Вне границы"},
    {"plane crash", "plane crash", "крушение самолета"},
    // The HUD's own labels, so that every text the player reads follows the language.
    {"CALIBRATE", "CALIBRATE", "калибровка"},
    {"fire gun", "GUN", "пулемет"},
    {"fire rocket", "ROCKET", "ракета"},
    {"GAS", "GAS", "газ"},
    {"score", "score", "очки"},
    {"enemy", "enemy", "враги"},
    {"RADAR WARNING", "RADAR WARNING", "радар засек вас"},
    {"REAR", "REAR", "назад"},
    {"CAM", "CAM", "камера"},
    {"TAP: ROLL", "TAP: ROLL", "жми: бочка"},
    {"TAP: LOOP", "TAP: LOOP", "жми: петля"},
    {"TAP: SPLIT-S", "TAP: SPLIT-S", "жми: переворот"},
    // The end and pause panels' buttons.
    {"continue", "CONTINUE", "продолжить"},
    {"menu", "MENU", "меню"},
    {"PAUSE", "PAUSE", "пауза"},
    {"resume", "RESUME", "вернуться"},
    // The level banner, above the level's number.
    {"level", "LEVEL", "уровень"},
    // The hangar's settings, buttons and states.
    {"settings", "settings", "настройки"},
    {"music", "music", "музыка"},
    {"language", "language", "язык"},
    {"control", "control", "управление"},
    {"resolution", "resolution", "разрешение"},
    {"start over", "start over", "начать заново"},
    {"coming soon", "coming soon", "скоро"},
    {"soon", "soon", "скоро"},
    {"stars", "stars", "звезды"},
    {"loading", "loading", "загрузка"},
    {"close", "close", "закрыть"},
}};

} // namespace

std::string Language::LANg(int L, const std::string& t) {
    // The fallback is set first, so a key without a row needs no branch of its own. The view
    // borrows t, which outlives its use here.
    std::string_view text = t;
    for (const Row& row : table) {
        // The match is exact in case and spaces: "PAUSE" finds its row, while "pause" finds none
        // and comes back as "PAUSE" in both languages.
        if (row.key == t) {
            // For "shassy", code 0 picks "Landing gears"; code 1, and equally 7, picks the Russian
            // column.
            text = L == 0 ? row.english : row.russian;
            break;
        }
    }
    return engine::to_upper(text);
}

} // namespace game
