#include "game/state/DataBase.hpp"

#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

using game::DataBase;

namespace {

struct LevelCase {
    const char* scene;
    int curentLevel;
    int Level;
    int bonusRocket;
    // Expected: startEnemi, maxEnemi, startrobot, maxRobot, atacPlayer, maxRocket.
    int startEnemi, maxEnemi, startrobot, maxRobot, atacPlayer, maxRocket;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.scene << " level " << c.curentLevel << " progress " << c.Level << " bonus "
        << c.bonusRocket;
}

class GetLevel : public ::testing::TestWithParam<LevelCase> {
  protected:
    void SetUp() override {
        // What a previous mission left, so untouched values show.
        DataBase::startEnemi = 7;
        DataBase::maxEnemi = 9;
        DataBase::startrobot = 1;
        DataBase::maxRobot = 2;
        DataBase::atacPlayer = 3;
        DataBase::maxRocket = 99;
    }
};

TEST_P(GetLevel, SetsTheLevelParameters) {
    const LevelCase& c = GetParam();
    DataBase::curentLevel = c.curentLevel;
    DataBase::Level = c.Level;
    DataBase::bonusRocket = c.bonusRocket;
    DataBase::GetLevel(c.scene);
    EXPECT_EQ(DataBase::startEnemi, c.startEnemi);
    EXPECT_EQ(DataBase::maxEnemi, c.maxEnemi);
    EXPECT_EQ(DataBase::startrobot, c.startrobot);
    EXPECT_EQ(DataBase::maxRobot, c.maxRobot);
    EXPECT_EQ(DataBase::atacPlayer, c.atacPlayer);
    EXPECT_EQ(DataBase::maxRocket, c.maxRocket);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, GetLevel,
    ::testing::Values(
        LevelCase{"Level 1", 1, 1, 0, 1, 1, 0, 0, 0, 3},
        LevelCase{"Level 1", 10, 10, 0, 3, 3, 1, 2, 0, 9},
        LevelCase{"Otum", 11, 20, 4, 0, 20, 0, 0, 0, 26},
        LevelCase{"Level 3", 25, 30, 0, 5, 10, 2, 12, 0, 36},
        LevelCase{"Level 4", 43, 43, 0, 10, 24, 2, 3, 8, 32},
        LevelCase{"Level 4", 49, 43, 0, 15, 30, 2, 4, 11, 40},
        // From progress 44 on the late-level rule overwrites the table.
        LevelCase{"Level 4", 44, 44, 0, 15, 31, 2, 4, 11, 41},
        LevelCase{"Level 4", 45, 45, 0, 16, 32, 2, 5, 11, 44},
        LevelCase{"Level 4", 50, 50, 0, 18, 37, 3, 6, 14, 51},
        LevelCase{"Level 4", 75, 75, 0, 31, 62, 5, 11, 26, 86},
        LevelCase{"Level 4", 100, 100, 0, 43, 87, 8, 16, 39, 121},
        LevelCase{"Level 1", 5, 60, 0, 23, 47, 4, 8, 19, 65},
        // "Galaxy" has fixed numbers, whatever the progress.
        LevelCase{"Galaxy", 3, 80, 0, 10, 100, 0, 0, 8, 102},
        LevelCase{"Galaxy", 3, 80, 25, 10, 100, 0, 0, 8, 127},
        // Outside 1..49 below progress 44 the values stay; the rockets are recomputed.
        LevelCase{"Level 1", 0, 1, 0, 7, 9, 1, 2, 3, 15},
        LevelCase{"Level 4", 50, 43, 1, 7, 9, 1, 2, 3, 16},
        LevelCase{"Level 1", -3, 1, 0, 7, 9, 1, 2, 3, 15}),
    CaseName{});

TEST(DataBaseDefaults, ProgressOneAndArmourPointTwoAtStart) {
    // Checked before any test changes them: this suite runs in its own process under CTest.
    EXPECT_EQ(DataBase::Level, 1);
    EXPECT_FLOAT_EQ(DataBase::armor, 0.2f);
    EXPECT_EQ(DataBase::GeneralScore, 0);
    EXPECT_FALSE(DataBase::Airplane);
}

} // namespace
