// The mission controller's timed sequences: the level banner, the bonus timer,
// the tutorial pointer of level 1, the automatic target search, and the end
// of the mission.

#include "game/mission/AirplanController.hpp"

#include "tests/CaseName.hpp"
#include "tests/game/mission/MissionRig.hpp"

#include "engine/ui/UiFactory.hpp"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

using testing::MissionOptions;
using testing::MissionRig;

// In front of the camera and within sight range of the spawn point.
const engine::Vec3 near_enemy{1000, 3, 1000};
// In front of the camera, 400 units away: beyond sight range.
const engine::Vec3 far_enemy{1000, 3, 1300};

// --- Level banner ---

TEST(LevelShow, SaysLevelInTheChosenLanguage) {
    MissionRig rig(MissionOptions().playing(7).speaking(1));
    rig.frames(1);
    EXPECT_EQ(rig.banner->text, "УРОВЕНЬ\n7");
}

TEST(LevelShow, GrowsTheBannerForTwoSecondsThenHidesItASecondLater) {
    MissionRig rig(MissionOptions().playing(7));
    rig.frames(1);
    ASSERT_TRUE(rig.banner->object().active_self());
    EXPECT_EQ(rig.banner->text, "LEVEL\n7");
    EXPECT_FLOAT_EQ(rig.banner->transform().local_scale().x, 0.01f); // 0.02 s × 0.5
    // In 32-bit reals the 100th sum of 0.01 falls just short of 1, so the
    // banner grows for 101 frames and ends at 1.0099994.
    rig.frames(99);
    EXPECT_LT(rig.banner->transform().local_scale().x, 1);
    EXPECT_NEAR(rig.banner->transform().local_scale().x, 1, 1e-4f);
    rig.frames(1);
    float last = rig.banner->transform().local_scale().x;
    EXPECT_NEAR(last, 1.0099994f, 1e-6f);
    rig.seconds(0.98f);
    EXPECT_TRUE(rig.banner->object().active_self());
    rig.seconds(0.06f);
    EXPECT_FALSE(rig.banner->object().active_self());
    EXPECT_FLOAT_EQ(rig.banner->transform().local_scale().y, last);
}

struct SceneCase {
    const char* scene;
    bool banner, portal_looked_up;
    friend void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.scene; }
};

class BonusScenes : public ::testing::TestWithParam<SceneCase> {};

TEST_P(BonusScenes, OnlyLevelScenesShowTheBannerAndHideThePortal) {
    MissionRig rig(MissionOptions().in(GetParam().scene));
    rig.frames(1);
    EXPECT_EQ(rig.banner->object().active_self(), GetParam().banner);
    EXPECT_EQ(static_cast<bool>(rig.controller->portal), GetParam().portal_looked_up);
    EXPECT_EQ(rig.portal->active_self(), !GetParam().portal_looked_up);
}

INSTANTIATE_TEST_SUITE_P(Scenes, BonusScenes,
                         ::testing::Values(SceneCase{"Level 1", true, true},
                                           SceneCase{"Galaxy", false, false},
                                           SceneCase{"Otum", false, false}),
                         CaseName{});

// --- Bonus timer ---

TEST(TimerGalaxy, CountsFiftyNineToZeroAndEndsTheMissionAfterSixtySeconds) {
    MissionRig rig(MissionOptions().in("Galaxy"));
    DataBase::GeneralScore = 12;
    rig.controller->Score = 30;
    rig.frames(1);
    EXPECT_EQ(rig.timer->text, "59");
    EXPECT_EQ(rig.timer->color, engine::Color::white());
    rig.seconds(0.12f);
    EXPECT_EQ(rig.timer->color, (engine::Color{0, 1, 1, 1}));
    rig.seconds(0.9f);
    EXPECT_EQ(rig.timer->text, "58");
    EXPECT_EQ(rig.timer->color, engine::Color::white());
    rig.seconds(58.0f);
    EXPECT_EQ(rig.timer->text, "0");
    rig.seconds(1.0f); // the timer has run out; the end follows 1 s later
    EXPECT_FALSE(rig.accomplished->active_self());
    rig.seconds(1.0f);
    EXPECT_TRUE(rig.accomplished->active_self());
    EXPECT_EQ(DataBase::GeneralScore, 42);
    EXPECT_EQ(rig.prefs->get_int(saved::GeneralScore), 42);
    EXPECT_FLOAT_EQ(rig.time_scale(), 1); // the scene keeps running behind the panel
}

struct NoticeCase {
    const char* name;
    int lang;
    const char* text;
    friend void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }
};

class BonusNotice : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(BonusNotice, IsChosenByTheSavedLanguageItself) {
    MissionRig rig(MissionOptions().in("Galaxy").speaking(GetParam().lang));
    rig.frames(1);
    EXPECT_TRUE(rig.notice_line->active_self());
    EXPECT_EQ(rig.notice->text, GetParam().text);
    EXPECT_EQ(rig.controller->sarKrakelCout, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, BonusNotice,
    ::testing::Values(
        NoticeCase{"English", 0, "Bonus Level - Earn stars, kill as much enemy plans as you can"},
        NoticeCase{"Russian", 1,
                   "Бонус Уровень - Уничтожай вражеские самолеты и зарабатывай звезды."},
        NoticeCase{"otherCode", 2, ""}),
    CaseName{});

TEST(TimerGalaxy, LevelScenesHaveNoTimerAndNoNotice) {
    MissionRig rig;
    rig.frames(1);
    EXPECT_EQ(rig.timer->text, "");
    EXPECT_FALSE(rig.notice_line->active_self());
}

// --- Tutorial pointer ---

TEST(Help, WaitsWhileNoEnemyIsInViewOneCheckASecond) {
    MissionRig rig(MissionOptions().at_progress(1));
    rig.add_enemy(far_enemy);
    rig.frames(1);
    EXPECT_TRUE(rig.controller->helper);
    rig.seconds(5);
    EXPECT_TRUE(rig.controller->v);
    EXPECT_FALSE(rig.hand->object().active_self());
    EXPECT_FLOAT_EQ(rig.time_scale(), 1);
    EXPECT_FALSE(rig.sight->object().active_self()); // no automatic search on level 1
}

// A marker under another widget cannot be tapped: the hand waits rather than
// holding the game at 0.001 for good.
TEST(Help, DoesNotPointAtAMarkerAnotherWidgetCovers) {
    MissionRig rig(MissionOptions().at_progress(1));
    rig.add_enemy(near_enemy);
    engine::Object& canvas = engine::make_canvas(rig.world, "Cover canvas");
    engine::make_image(canvas.transform(), "Cover", {{0.5f, 0.5f}, {}, {1280, 720}},
                       engine::Color::white());
    rig.frames(1);
    rig.seconds(1.5f);
    EXPECT_FALSE(rig.hand->object().active_self());
    EXPECT_FLOAT_EQ(rig.time_scale(), 1);
    EXPECT_TRUE(rig.controller->v);
}

TEST(Help, PointsAtTheEnemyInViewAndAlmostStopsTheGame) {
    MissionRig rig(MissionOptions().at_progress(1));
    rig.add_enemy(near_enemy);
    rig.frames(1);
    rig.seconds(0.98f);
    EXPECT_FALSE(rig.hand->object().active_self());
    rig.seconds(0.04f);
    ASSERT_TRUE(rig.hand->object().active_self());
    EXPECT_FALSE(rig.controller->v);
    EXPECT_FLOAT_EQ(rig.time_scale(), 0.001f);
    engine::Vec3 marker = rig.controller->enemis[0].ShowEnemy->transform().position();
    EXPECT_NEAR(marker.x, 640, 1);
    EXPECT_EQ(rig.hand->transform().position(), marker);

    // The blink follows scaled time. The hand showed at 1.02 s (time x 5000 =
    // 5100, even: white); at 0.001 each 0.02 s frame adds 2e-5 s, 0.1 to
    // time x 5000, so the grey falls to black in 10 frames and climbs back in
    // 10: 2.5 blinks a real second. The frame after the show read 0.9.
    const float grey[] = {0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f,
                          0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f,
                          1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f};
    for (float expected : grey) {
        rig.frames(1);
        EXPECT_NEAR(rig.blink->color.r, expected, 0.005f);
        EXPECT_NEAR(rig.blink->color.b, expected, 0.005f);
        EXPECT_EQ(rig.blink->color.a, 1);
    }
}

TEST(Help, TheFirstSelectionEndsItRestoresTimeAndStartsTheSearch) {
    MissionRig rig(MissionOptions().at_progress(1));
    engine::Object& enemy = rig.add_enemy(near_enemy);
    rig.frames(1);
    rig.seconds(1.02f);
    ASSERT_FLOAT_EQ(rig.time_scale(), 0.001f);
    AirplanController& c = *rig.controller;
    c.GetTarget(enemy.transform(), c.enemis[0].ShowEnemy);
    EXPECT_FALSE(c.helper);
    EXPECT_FALSE(rig.hand->object().active_self());
    EXPECT_FLOAT_EQ(rig.time_scale(), 1);
    EXPECT_TRUE(c.getTarget);
    EXPECT_TRUE(rig.sight->object().active_self());
    EXPECT_EQ(c.Target.get(), &enemy.transform());
}

// A tap before the first check: the check finds a target tracked, so the hand
// never shows and time never slows.
TEST(Help, ATargetTrackedBeforeTheHandShowsKeepsItHidden) {
    MissionRig rig(MissionOptions().at_progress(1));
    engine::Object& enemy = rig.add_enemy(near_enemy);
    rig.frames(1);
    rig.seconds(0.5f);
    AirplanController& c = *rig.controller;
    c.GetTarget(enemy.transform(), c.enemis[0].ShowEnemy);
    ASSERT_TRUE(c.getTarget);
    rig.seconds(1.5f);
    EXPECT_TRUE(c.getTarget);
    EXPECT_FALSE(rig.hand->object().active_self());
    EXPECT_FLOAT_EQ(rig.time_scale(), 1);
}

TEST(Help, WithTheRearViewOnATapSelectsNothingButEndsIt) {
    MissionRig rig(MissionOptions().at_progress(1));
    engine::Object& enemy = rig.add_enemy(near_enemy);
    rig.frames(1);
    rig.seconds(1.02f);
    ASSERT_TRUE(rig.hand->object().active_self());
    AirplanController& c = *rig.controller;
    c.Cam180 = true;
    c.GetTarget(enemy.transform(), c.enemis[0].ShowEnemy);
    EXPECT_FALSE(c.helper);
    EXPECT_FALSE(rig.hand->object().active_self());
    EXPECT_FLOAT_EQ(rig.time_scale(), 1);
    EXPECT_FALSE(c.getTarget);
    EXPECT_FALSE(c.Target);
}

// A tap while the pointer still waits (here under the rear view, so nothing
// gets tracked) ends it for good: an enemy coming into view later neither
// shows the hand nor slows the game to 0.001, which no tap could undo.
TEST(Help, ATapWhileItWaitsEndsItForGood) {
    MissionRig rig(MissionOptions().at_progress(1));
    engine::Object& enemy = rig.add_enemy(far_enemy);
    rig.frames(1);
    rig.seconds(1.5f);
    AirplanController& c = *rig.controller;
    c.Cam180 = true;
    c.GetTarget(enemy.transform(), c.enemis[0].ShowEnemy);
    ASSERT_FALSE(c.helper);
    enemy.transform().set_position(near_enemy);
    rig.seconds(3);
    EXPECT_FALSE(rig.hand->object().active_self());
    EXPECT_FLOAT_EQ(rig.time_scale(), 1);
}

TEST(Help, EndsAsATapWouldWhenItsEnemyLeavesTheRegistry) {
    MissionRig rig(MissionOptions().at_progress(1));
    rig.add_enemy(near_enemy);
    rig.frames(1);
    rig.seconds(1.02f);
    ASSERT_TRUE(rig.controller->helper);
    rig.controller->enemis.clear();
    rig.frames(1);
    EXPECT_FALSE(rig.controller->helper);
    EXPECT_FALSE(rig.hand->object().active_self());
    EXPECT_FLOAT_EQ(rig.time_scale(), 1);
}

// --- Targeting ---

TEST(Targeting, MarkersInViewSitOverTheirEnemyOthersAreParkedAboveTheScreen) {
    MissionRig rig;
    rig.add_enemy(near_enemy);
    rig.add_enemy(far_enemy);
    rig.add_enemy({1000, 3, 700}); // behind the camera
    rig.frames(2);
    const auto& e = rig.controller->enemis;
    EXPECT_TRUE(e[0].view);
    EXPECT_NEAR(e[0]._distance, engine::distance(near_enemy, testing::spawn), 1e-3f);
    EXPECT_NEAR(e[0].ShowEnemy->transform().position().x, 640, 1);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_FALSE(e[i].view) << i;
        EXPECT_EQ(e[i].ShowEnemy->transform().position(), (engine::Vec3{640, 820, 0})) << i;
    }
    EXPECT_EQ(e[1].point->transform().local_position(), (engine::Vec3{0, 30, 0}));
}

TEST(Targeting, TheSearchSelectsAnEnemyInViewAndLocksItHalfASecondLater) {
    MissionRig rig;
    engine::Object& enemy = rig.add_enemy(near_enemy);
    rig.frames(1);
    rig.seconds(0.98f);
    EXPECT_FALSE(rig.controller->getTarget);
    rig.seconds(0.04f);
    AirplanController& c = *rig.controller;
    EXPECT_TRUE(c.getTarget);
    EXPECT_EQ(c.Target.get(), &enemy.transform());
    EXPECT_TRUE(rig.sight->object().active_self());
    EXPECT_EQ(rig.sight->transform().position(), c.enemis[0].ShowEnemy->transform().position());
    EXPECT_FALSE(c.targetZaxvachen);
    rig.seconds(0.5f);
    EXPECT_EQ(c.targetZaxvachen.get(), &enemy.transform());

    // The enemy leaves sight range: its marker is parked and tracking ends.
    enemy.transform().set_position(far_enemy);
    rig.frames(3);
    EXPECT_FALSE(c.getTarget);
    EXPECT_FALSE(rig.sight->object().active_self());
    EXPECT_FALSE(c.Target);
}

struct RangeCase {
    const char* name;
    float distance; // straight ahead of the aircraft
    bool in_view, selected;
    friend void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }
};

class SightRange : public ::testing::TestWithParam<RangeCase> {};

// In view strictly under 300; the search reaches 305 but only among enemies
// in view, so it takes one at 296 to 299 and none at 300.
TEST_P(SightRange, InViewBelow300AndTheSearchTakesWhatIsInView) {
    const RangeCase& c = GetParam();
    MissionRig rig;
    engine::Object& enemy = rig.add_enemy(testing::spawn + engine::Vec3{0, 0, c.distance});
    rig.frames(1);
    rig.seconds(1.02f);
    const AirplanController& ctl = *rig.controller;
    EXPECT_FLOAT_EQ(ctl.enemis[0]._distance, c.distance);
    EXPECT_EQ(ctl.enemis[0].view, c.in_view);
    EXPECT_EQ(ctl.getTarget, c.selected);
    EXPECT_EQ(ctl.Target.get(), c.selected ? &enemy.transform() : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Distances, SightRange,
                         ::testing::Values(RangeCase{"at296", 296, true, true},
                                           RangeCase{"at299", 299, true, true},
                                           RangeCase{"at300", 300, false, false},
                                           RangeCase{"at304", 304, false, false}),
                         CaseName{});

// With one enemy in view the last target is forgotten, so the search takes
// it again once its tracking has ended.
TEST(Targeting, ALoneEnemyIsSelectedAgainAfterItsTrackingEnds) {
    MissionRig rig;
    engine::Object& enemy = rig.add_enemy(near_enemy);
    rig.frames(1);
    rig.seconds(1.02f);
    AirplanController& c = *rig.controller;
    ASSERT_EQ(c.Target.get(), &enemy.transform());
    c.getTarget = false; // as a rocket launch does
    rig.frames(2);
    ASSERT_FALSE(c.Target);
    ASSERT_FALSE(rig.sight->object().active_self());
    EXPECT_EQ(c.Last_target.get(), &enemy.transform());
    rig.seconds(1);
    EXPECT_TRUE(c.getTarget);
    EXPECT_EQ(c.Target.get(), &enemy.transform());
}

TEST(Targeting, NoSelectionWhileTheRearViewIsOn) {
    MissionRig rig;
    rig.add_enemy(near_enemy);
    rig.frames(1);
    rig.controller->Cam180 = true;
    rig.seconds(2.1f);
    EXPECT_FALSE(rig.controller->getTarget);
    EXPECT_FALSE(rig.controller->Target);
}

// --- End of the mission ---

struct ProgressCase {
    const char* name;
    int progress, level;
    bool reload;
    int after;
    bool written;
    friend void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }
};

class Accomplished : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(Accomplished, RaisesProgressOnlyForTheNewestLevelAndOpensThePortal) {
    const ProgressCase& c = GetParam();
    MissionRig rig(MissionOptions().at_progress(c.progress).playing(c.level));
    rig.frames(1);
    rig.controller->reLoad = c.reload;
    rig.controller->GameOver(true, "", {}, {}, {}, {}, false);
    rig.seconds(0.98f);
    EXPECT_FALSE(rig.portal->active_self());
    rig.seconds(0.04f);
    EXPECT_EQ(DataBase::Level, c.after);
    EXPECT_EQ(rig.prefs->has_key(saved::Level), c.written);
    if (c.written) {
        EXPECT_EQ(rig.prefs->get_int(saved::Level), c.after);
    }
    EXPECT_TRUE(rig.portal->active_self());
    EXPECT_FALSE(rig.accomplished->active_self()); // the way on is the portal
    EXPECT_TRUE(rig.portal_point->object().active_self());
    EXPECT_EQ(rig.portal_point->transform().local_position(), (engine::Vec3{50, 20, 0}));
    float s = rig.portal_point->transform().local_scale().x;
    EXPECT_GE(s, 1);
    EXPECT_LE(s, 2);
}

INSTANTIATE_TEST_SUITE_P(Progress, Accomplished,
                         ::testing::Values(ProgressCase{"newestLevel", 7, 7, false, 8, true},
                                           ProgressCase{"earlierLevel", 7, 5, false, 7, false},
                                           ProgressCase{"lastLevel", 100, 100, false, 100, false},
                                           ProgressCase{"restarted", 7, 7, true, 7, false}),
                         CaseName{});

TEST(GameOver, AFailureShowsTheReasonStopsTimeAndKeepsThePoseToContinueFrom) {
    MissionRig rig;
    rig.frames(1);
    engine::Vec3 pos{1, 2, 3};
    engine::Quat q = engine::Quat::euler(0, 45, 0);
    rig.controller->GameOver(false, "PLANE CRASH", pos, q, {4, 5, 6}, q, false);
    AirplanController& c = *rig.controller;
    EXPECT_TRUE(c.tryAgain);
    EXPECT_FALSE(c.reLoad);
    EXPECT_EQ(c._position, pos);
    EXPECT_EQ(c.cam_position, (engine::Vec3{4, 5, 6}));
    rig.seconds(1.02f);
    EXPECT_TRUE(rig.failed->active_self());
    EXPECT_EQ(rig.failed_reason->text, "PLANE CRASH");
    EXPECT_FLOAT_EQ(rig.time_scale(), 0);
}

} // namespace
} // namespace game
