// The hangar's levels, progress, buying with stars, the reward and the start
// of a mission.

#include "tests/game/hangar/HangarRig.hpp"

#include "game/hangar/LevelScenes.hpp"
#include "game/state/SavedKeys.hpp"

namespace game {
namespace {

using testing::HangarRig;

// The label colour of a level that can be played.
const engine::Color cyan{0, 1, 1, 1};

// Finds the label among the button's children. The result is not checked for null, so every level
// button needs a Text below it.
bool cyan_label(HangarRig& rig, int level) {
    const auto* label = rig.level(level).object().get_component_in_children<engine::Text>();
    return label->color == cyan;
}

TEST(HangarLevels, ButtonsAreNumberedAndSelectTheirLevel) {
    HangarRig rig({{saved::Level, 5}});
    rig.frames(1);
    // Stops the test here if buttons are missing, before level(40) is looked up. Levels count from
    // 1, so 40 is the last button.
    ASSERT_EQ(rig.angar->Levels.size(), 40u);
    EXPECT_EQ(rig.level(1).object().get_component_in_children<engine::Text>()->text, "1");
    EXPECT_EQ(rig.level(40).object().get_component_in_children<engine::Text>()->text, "40");
    // The hangar starts on level 5, so choosing 3 is a real change of both the game state and the
    // text.
    rig.level(3).object().get_component<engine::Button>()->on_click.invoke();
    EXPECT_EQ(DataBase::curentLevel, 3);
    EXPECT_EQ(rig.text(rig.angar->LevelText), "3");
}

TEST(HangarLevels, LevelsUpToTheProgressOpenAndTheRestStayLocked) {
    HangarRig rig({{saved::Level, 3}});
    rig.frames(1);
    for (int level = 1; level <= 40; ++level) {
        // Progress 3 opens levels 1 to 3 and locks 4 to 40. All three open levels are flown in
        // "Level 1", which the fixture has, so progress alone decides here.
        bool open = level <= 3;
        EXPECT_EQ(rig.level_locked(level), !open) << level;
        EXPECT_EQ(cyan_label(rig, level), open) << level;
    }
    // The furthest level reached is the one selected at the start.
    EXPECT_EQ(DataBase::curentLevel, 3);
    EXPECT_EQ(rig.text(rig.angar->LevelText), "3");
}

// The fixture ships "Level 1" and "Otum" only: a level whose scene is still
// to come stays locked, says so, and Play does not start it.
TEST(HangarLevels, ProgressBeyondTheButtonsOpensThemAllButLevelsStillToCome) {
    HangarRig rig({{saved::Level, 100}, {"1", 1}, {"2", 1}, {"3", 1}});
    rig.frames(1);
    for (int level = 1; level <= 40; ++level) {
        // The scene decides, not the number: 12 and 23 are flown in "Otum" and open, while 13
        // needs "Level 2" and 25 needs "Level 3", so both stay locked in spite of the progress.
        bool built = scene_for_level(level) == "Level 1" || scene_for_level(level) == "Otum";
        EXPECT_EQ(rig.level_locked(level), !built) << level;
        EXPECT_EQ(rig.level_coming_soon(level), !built) << level;
        EXPECT_EQ(cyan_label(rig, level), built) << level;
    }
    EXPECT_FALSE(rig.air(3).locked) << "the ownership pass still runs";
    EXPECT_TRUE(rig.shown(rig.angar->comingSoon)) << "level 100 is selected";
    rig.angar->PlayScene();
    // Longer than the second or so that a mission takes to load, so the scene has stayed because
    // Play refused and not because the wait was too short.
    rig.frames(60);
    EXPECT_EQ(rig.scenes->active_scene(), "Menu");
    EXPECT_FALSE(rig.shown(rig.angar->panel));
    // Level 12 is flown in "Otum", which is there, so selecting it takes the notice down.
    rig.level(12).object().get_component<engine::Button>()->on_click.invoke();
    EXPECT_FALSE(rig.shown(rig.angar->comingSoon));
}

TEST(HangarLevels, SaveLevelWritesProgressAndStars) {
    HangarRig rig({{saved::Level, 2}});
    rig.frames(1);
    // Changes the game state behind the hangar's back, so the saved values can only have come from
    // SaveLevel.
    DataBase::Level = 7;
    DataBase::GeneralScore = 33;
    rig.angar->SaveLevel();
    EXPECT_EQ(rig.saved(saved::Level), 7);
    EXPECT_EQ(rig.saved(saved::GeneralScore), 33);
}

TEST(HangarLevels, StartingOverSelectsLevelZeroAndTheNextStartIsAFirstRun) {
    HangarRig rig({{saved::Level, 9}, {saved::GeneralScore, 70}, {saved::Lang, 1}, {"2", 1}});
    rig.frames(1);
    // Resets the level in the store and in the game state at once, but leaves the stars alone. The
    // saved 0 is what makes the next start a first run, which then puts the level at 1, the stars
    // at 5 and the language back to 0.
    rig.angar->RePlay();
    EXPECT_EQ(rig.saved(saved::Level), 0);
    EXPECT_EQ(DataBase::Level, 0);
    EXPECT_EQ(DataBase::curentLevel, 0);
    EXPECT_EQ(rig.text(rig.angar->LevelText), "0");
    EXPECT_EQ(rig.saved(saved::GeneralScore), 70) << "stars stay until the next start";
    rig.reload();
    rig.frames(1);
    EXPECT_EQ(rig.saved(saved::Level), 1);
    EXPECT_EQ(rig.saved(saved::GeneralScore), 5);
    EXPECT_EQ(rig.saved(saved::Lang), 0);
    EXPECT_EQ(DataBase::curentLevel, 1);
    EXPECT_FALSE(rig.air(2).locked) << "owned aircraft stay owned";
}

TEST(HangarLevels, PlayAfterStartingOverFliesLevel1AtLevelZero) {
    HangarRig rig({{saved::Level, 9}});
    rig.frames(1);
    rig.angar->RePlay();
    rig.angar->PlayScene();
    // 51 frames of 0.02 s make 1.02 s, just past the one second before the level loads. Level 0
    // has no button, yet its scene is "Level 1".
    rig.frames(51);
    EXPECT_EQ(rig.scenes->active_scene(), "Level 1");
    EXPECT_EQ(DataBase::curentLevel, 0);
}

struct BuyCase {
    int stars;
    // Picks the aircraft and with it the price: 15 for index 1, 40 for 2 and 60 for 3. Index 0 is
    // owned from the start.
    int price_index;
    int stars_after;
    bool bought;
};

TEST(HangarBuying, BuyingTakesThePriceOnceWhenTheStarsCoverIt) {
    const BuyCase cases[] = {
        {40, 1, 25, true},                        // 15 of 40
        {15, 1, 0, true},                         // exactly the price
        {14, 1, 14, false},                       // one short
        {60, 3, 0, true},   {100, 0, 100, false}, // owned from the start: never sold
    };
    for (const BuyCase& c : cases) {
        HangarRig rig({{saved::Level, 2}, {saved::GeneralScore, c.stars}});
        rig.frames(1);
        rig.angar->SelectPlane(c.price_index);
        rig.angar->Buy();
        // With 40 stars the first purchase leaves 25, which would cover the price of 15 again.
        // Only the check that the aircraft is already owned keeps the second call from taking the
        // stars down to 10.
        rig.angar->Buy(); // a second tap
        std::string key = saved::plane(c.price_index);
        EXPECT_EQ(DataBase::GeneralScore, c.stars_after) << c.stars;
        EXPECT_EQ(rig.saved(saved::GeneralScore), c.stars_after) << c.stars;
        EXPECT_EQ(rig.text(rig.angar->Stars), std::to_string(c.stars_after)) << c.stars;
        // The first aircraft is owned without being bought, so its key, lock and buttons do not
        // follow the expected purchase.
        if (c.price_index == 0) continue;
        EXPECT_EQ(rig.saved(key), c.bought ? 1 : 0) << c.stars;
        EXPECT_EQ(rig.air(c.price_index).locked, !c.bought) << c.stars;
        EXPECT_EQ(rig.air(c.price_index)._lock->active_self(), !c.bought) << c.stars;
        EXPECT_EQ(rig.shown(rig.angar->PlayButton), c.bought) << c.stars;
        EXPECT_EQ(rig.shown(rig.angar->BuyButton), !c.bought) << c.stars;
    }
}

TEST(HangarBuying, ABoughtAircraftIsTheOnePlayFlies) {
    HangarRig rig({{saved::Level, 2}, {saved::GeneralScore, 40}});
    rig.frames(1);
    rig.angar->SelectPlane(2);
    // Buying is enough to put the aircraft into the game state, with no second selection.
    // Selecting it while locked had left the earlier aircraft there.
    rig.angar->Buy();
    EXPECT_EQ(DataBase::Airplane->name(), "Charlie");
    EXPECT_FLOAT_EQ(DataBase::rotationSpeed, 0.55f);
    EXPECT_EQ(DataBase::GeneralScore, 0);
}

TEST(HangarReward, EachRewardAddsTwentyFiveBonusRockets) {
    HangarRig rig({{saved::Level, 2}});
    rig.frames(1);
    rig.angar->Reward();
    // The second reward shows that the rockets add up, 25 and 25 making 50, instead of being set
    // to 25.
    rig.angar->Reward();
    EXPECT_EQ(DataBase::bonusRocket, 50);
    EXPECT_EQ(rig.text(rig.angar->BonusRocket), "50");
}

TEST(HangarMenu, MenuHidesTheModelsAndRefreshesTheCounters) {
    HangarRig rig({{saved::Level, 2}});
    rig.frames(1);
    // Written straight to the game state, so the labels are out of date until Menu refreshes them.
    DataBase::GeneralScore = 31;
    DataBase::bonusRocket = 25;
    rig.angar->Menu();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(rig.shown(rig.air(i).Model)) << i;
    EXPECT_EQ(rig.text(rig.angar->Stars), "31");
    EXPECT_EQ(rig.text(rig.angar->BonusRocket), "25");
}

struct NextPlaneCase {
    std::map<std::string, int> saves;
    int id;
    int price;
    const char* name;
};

// The next aircraft is one that is not owned yet. In the second case 1 and 3 are owned, so the gap
// at 2 is found although a later one is owned. With all of them owned the search falls back to
// aircraft 0 at a price of 10000000.
TEST(HangarPlay, PlayNamesTheNextAircraftToEarnAndLoadsTheLevelASecondLater) {
    const NextPlaneCase cases[] = {
        {{{saved::Level, 2}}, 1, 15, "Bravo"},
        {{{saved::Level, 2}, {"1", 1}, {"3", 1}}, 2, 40, "Charlie"},
        {{{saved::Level, 2}, {"1", 1}, {"2", 1}, {"3", 1}}, 0, 10000000, "Alpha"}, // all owned
    };
    for (const NextPlaneCase& c : cases) {
        HangarRig rig(c.saves);
        rig.frames(1);
        rig.angar->PlayScene();
        EXPECT_EQ(DataBase::nextPlaneId, c.id) << c.name;
        EXPECT_EQ(DataBase::NextPlanePrice, c.price) << c.name;
        EXPECT_EQ(DataBase::NextPlaneName, c.name);
        EXPECT_TRUE(rig.shown(rig.angar->panel));
        // 49 frames of 0.02 s are 0.98 s, still short of the second; the next two bring it to 1.02
        // s.
        rig.frames(49);
        EXPECT_EQ(rig.scenes->active_scene(), "Menu") << "the loading panel shows for 1 s";
        rig.frames(2);
        EXPECT_EQ(rig.scenes->active_scene(), "Level 1");
        EXPECT_EQ(DataBase::curentLevel, 2);
    }
}

TEST(HangarPlay, TheNextAircraftsPictureIsItsCardsPicture) {
    HangarRig rig({{saved::Level, 2}, {"1", 1}});
    rig.frames(1);
    // Has no content of its own; the check compares the pointer, so it needs only to be a distinct
    // object.
    auto sprite = std::make_shared<engine::Sprite>(nullptr);
    // Placed on the card after the first frame, so PlayScene has to read the picture when it is
    // called and not keep one from the start. With aircraft 1 owned, Charlie is the next to earn.
    rig.object("Charlie").transform().child(0).object().get_component<engine::Image>()->sprite =
        sprite;
    rig.angar->PlayScene();
    EXPECT_EQ(DataBase::NextPlaneSprite, sprite);
}

struct SceneCase {
    int level;
    const char* scene;
};

// The levels run in rounds of twelve: ten in a numbered scene, then two in "Otum". The cases sit
// on both edges of each stretch. Numbers below 1 use "Level 1", and from 37 on the rounds stop and
// "Level 4" is used, even for 100.
TEST(LevelScenes, EachLevelIsFlownInItsScene) {
    const SceneCase cases[] = {
        {-3, "Level 1"}, {0, "Level 1"}, {1, "Level 1"},  {10, "Level 1"},
        {11, "Otum"},    {12, "Otum"},   {13, "Level 2"}, {22, "Level 2"},
        {23, "Otum"},    {24, "Otum"},   {25, "Level 3"}, {34, "Level 3"},
        {35, "Otum"},    {36, "Otum"},   {37, "Level 4"}, {100, "Level 4"},
    };
    for (const SceneCase& c : cases)
        EXPECT_EQ(scene_for_level(c.level), c.scene) << c.level;
}

} // namespace
} // namespace game
