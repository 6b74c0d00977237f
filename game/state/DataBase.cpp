/*
 * Works out how many enemies, robots and attackers a game scene gets, and the player's rockets
 * from them. "Galaxy" has fixed figures; other scenes take a table row, which high progress then
 * overrides by formula. The results are shared statics that stay until the next call.
 */
#include "game/state/DataBase.hpp"

#include <array>

namespace game {

namespace {

struct LevelRow {
    std::int32_t startEnemi, maxEnemi, startrobot, maxRobot, atacPlayer;
};

// Levels 1 to 49. Rows 11, 12, 23, 24, 35 and 36 are the "Otum" levels.
constexpr std::array<LevelRow, 49> level_table = {{
    {1, 1, 0, 0, 0},    {2, 2, 0, 0, 0},    {2, 2, 0, 0, 1},    {3, 3, 0, 0, 1},
    {3, 3, 0, 0, 1},    {4, 4, 0, 0, 2},    {4, 4, 0, 0, 2},    {0, 0, 1, 1, 0},
    {2, 2, 1, 1, 0},    {3, 3, 1, 2, 0},    {0, 20, 0, 0, 0},   {0, 20, 0, 0, 0},
    {4, 4, 0, 2, 0},    {4, 6, 0, 3, 0},    {4, 7, 0, 4, 1},    {4, 8, 0, 5, 1},
    {4, 9, 0, 6, 1},    {4, 10, 0, 7, 0},   {3, 3, 0, 8, 1},    {2, 2, 0, 9, 1},
    {3, 3, 0, 10, 1},   {2, 2, 0, 11, 1},   {0, 20, 0, 0, 0},   {0, 20, 0, 0, 0},
    {5, 10, 2, 12, 0},  {5, 9, 0, 0, 1},    {5, 10, 0, 0, 1},   {5, 11, 0, 0, 2},
    {5, 12, 0, 0, 2},   {6, 13, 0, 0, 3},   {6, 14, 1, 1, 3},   {7, 15, 1, 1, 4},
    {7, 16, 1, 1, 4},   {7, 17, 1, 1, 5},   {0, 20, 0, 0, 0},   {0, 20, 0, 0, 0},
    {7, 18, 1, 1, 5},   {8, 19, 2, 2, 6},   {8, 20, 2, 2, 6},   {8, 21, 2, 2, 7},
    {9, 22, 2, 2, 7},   {10, 23, 2, 2, 8},  {10, 24, 2, 3, 8},  {12, 25, 2, 3, 9},
    {12, 26, 2, 3, 9},  {14, 27, 2, 3, 10}, {14, 28, 2, 3, 10}, {15, 29, 2, 3, 11},
    {15, 30, 2, 4, 11},
}};

void apply(const LevelRow& row) {
    DataBase::startEnemi = row.startEnemi;
    DataBase::maxEnemi = row.maxEnemi;
    DataBase::startrobot = row.startrobot;
    DataBase::maxRobot = row.maxRobot;
    DataBase::atacPlayer = row.atacPlayer;
}

} // namespace

void DataBase::GetLevel(std::string_view activeScene) {
    if (activeScene == "Galaxy") {
        apply({10, 100, 0, 0, 8});
    } else {
        // A level outside the table leaves the previous values in place.
        if (curentLevel >= 1 && curentLevel <= 49)
            apply(level_table[static_cast<std::size_t>(curentLevel - 1)]);
        // From progress 44 on, the progress decides every level played.
        if (Level >= 44) {
            // Integer arithmetic throughout. Progress 44 gives 31 enemies, 15 at the start, 11
            // attackers, and 44 / 5 - 4 = 4 robots, 2 at the start.
            maxEnemi = Level - 13;
            startEnemi = maxEnemi / 2;
            atacPlayer = Level / 2 - 11;
            maxRobot = Level / 5 - 4;
            startrobot = maxRobot / 2;
        }
    }
    // Set afresh, so rockets added during an earlier mission do not carry over. Level 1 gives 1 +
    // 0 + 2 = 3 plus the bonus.
    maxRocket = maxEnemi + bonusRocket + 2 * maxRobot + 2;
}

} // namespace game
