// The enemy registry: registering with a minimap point and a tappable marker,
// kills and score, the last kill, the next-aircraft award, and the mends for
// reports the registry does not expect.

#include "game/mission/AirplanController.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/mission/Minimap.hpp"
#include "game/mission/SelectTarget.hpp"
#include "tests/CaseName.hpp"
#include "tests/game/mission/MissionRig.hpp"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

using testing::MissionOptions;
using testing::MissionRig;

// Plain objects stand in for fighters and turrets: the registry only sees objects.
engine::Object& enemy_at(MissionRig& rig, engine::Vec3 position, engine::Color col) {
    // The world keeps the object and the caller gets a reference, so a test can later report this
    // same enemy as killed or destroy it behind the registry's back.
    engine::Object& enemy = rig.world.create_object("Stand-in enemy");
    enemy.transform().set_position(position);
    rig.controller->AdEnemi(enemy, col);
    return enemy;
}

// Counts direct children only, by exact name. A child switched off does not count, which leaves
// out an inactive template, and neither does one already marked for destruction, which may still
// be listed under its parent.
std::size_t active_children(const engine::Object& parent, const std::string& name) {
    std::size_t n = 0;
    const engine::Transform& t = parent.transform();
    for (std::size_t i = 0; i < t.child_count(); ++i) {
        const engine::Object& child = t.child(i).object();
        // The conditional operator binds more loosely than &&, so the three tests together choose
        // between 1 and 0.
        n += child.name() == name && child.active_self() && !child.is_destroying() ? 1 : 0;
    }
    return n;
}

// All three enemies stand on the same spot, so only the colour and the object tell their entries
// apart, and the loop below can match them only by order of registration.
TEST(AdEnemi, GivesEachEnemyAPointInItsColourAndAMarkerThatSelectsIt) {
    MissionRig rig;
    rig.frames(1);
    AirplanController& c = *rig.controller;
    // This sibling is created before any enemy is registered, so a marker simply added at the end
    // of the list would land after it and be drawn over it.
    engine::Object& above = rig.world.create_object("Prompt", &rig.markers->transform());
    const engine::Color colours[] = {engine::Color::red(), engine::Color::black(),
                                     engine::Color::yellow()};
    std::vector<engine::Object*> enemies;
    for (engine::Color col : colours)
        enemies.push_back(&enemy_at(rig, {1200, 50, 800}, col));
    // The loop below indexes three entries, so a wrong size has to stop the test here instead of
    // reading past the end.
    ASSERT_EQ(c.enemis.size(), 3u);
    EXPECT_EQ(c.maxEnemy, 3);
    EXPECT_EQ(rig.enemies_left->text, "3");
    for (std::size_t i = 0; i < 3; ++i) {
        const AirplanController::Enemies& entry = c.enemis[i];
        EXPECT_EQ(entry.enemi.get(), enemies[i]);
        ASSERT_TRUE(entry.point);
        // The point must be an object of its own: colouring the template itself would give all
        // enemies one shared point.
        EXPECT_NE(entry.point.get(), rig.point_template);
        EXPECT_EQ(entry.point->color, colours[i]);
        EXPECT_EQ(entry.point->transform().parent(), &rig.minimap->transform());
        ASSERT_TRUE(entry.ShowEnemy);
        EXPECT_EQ(entry.ShowEnemy->transform().parent(), &rig.markers->transform());
        // The marker carries its own SelectTarget, and that component holds the enemy's transform.
        // This link is what turns a tap on a marker into the choice of one enemy.
        auto* select = entry.ShowEnemy->object().get_component<SelectTarget>();
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->target.get(), &enemies[i]->transform());
    }
    EXPECT_EQ(active_children(*rig.markers, "Enemy marker"), 3u);
    // Index 4 means four siblings come first: the template and the three markers. The prompt has
    // moved from behind the template to behind the last marker, so it is still drawn on top.
    EXPECT_EQ(above.transform().sibling_index(), 4u) << "what the HUD draws over the template "
                                                        "it draws over the markers";
    EXPECT_EQ(active_children(*rig.minimap, "Enemy point"), 3u);
    EXPECT_FALSE(rig.marker_template->object().active_self());
    // The point's place is checked only after a further frame. World x 1200 and z 800 lie 200 to
    // either side of the centre at 1000, so the point belongs at (20, -20, 0) on the panel.
    rig.frames(1);
    EXPECT_EQ(c.enemis[0].point->transform().local_position(), minimap_position({1200, 50, 800}));
}

// Follows a tap from the marker's button through to the controller. The second enemy is used
// because code that took the first entry regardless would pass with the first one.
TEST(SelectTarget, TappingTheSecondMarkerSelectsTheSecondEnemy) {
    MissionRig rig;
    rig.frames(1);
    enemy_at(rig, {1010, 2, 1000}, engine::Color::red());
    engine::Object& second = enemy_at(rig, {990, 2, 1000}, engine::Color::red());
    rig.frames(1); // the markers' first frame
    // Entries stand in order of registration, so index 1 is the enemy at x 990.
    engine::Image& marker = *rig.controller->enemis[1].ShowEnemy;
    auto* button = marker.object().get_component<engine::Button>();
    ASSERT_NE(button, nullptr);
    // Invoking the click event directly runs what a tap would run, without simulating a pointer on
    // the screen.
    button->on_click.invoke();
    EXPECT_TRUE(rig.controller->getTarget);
    EXPECT_EQ(rig.controller->Target.get(), &second.transform());
    // Last_target is set by a tap as well as Target, so both must name the same enemy.
    EXPECT_EQ(rig.controller->Last_target.get(), &second.transform());
}

// Three fighters and a turret: 2 + 2 + 2 + 0, and the fourth kill ends the mission.
TEST(DestroiEnemi, ThreeFightersAndATurretScoreSixAndTheFourthKillEndsTheMission) {
    MissionRig rig;
    rig.frames(1);
    AirplanController& c = *rig.controller;
    // The player's aircraft gets a body here so that the freeze at the mission's end can be read
    // from its constraints.
    auto& body = c.playerPlan->object().add_component<engine::Rigidbody>();
    struct Kill {
        engine::Object* enemy;
        int sc;
    };
    std::vector<Kill> kills;
    for (int i = 0; i < 3; ++i)
        kills.push_back({&enemy_at(rig, {1000, 80, 1100}, engine::Color::red()), 2});
    kills.push_back({&enemy_at(rig, {1100, 0, 1100}, engine::Color::black()), 0});
    // Running totals after each kill. The turret, reported last with 0 points, leaves the score at
    // 6 but still counts as a kill and still ends the mission.
    const int scores[] = {2, 4, 6, 6};
    for (std::size_t i = 0; i < kills.size(); ++i) {
        // Tracking is switched on by hand before each kill, otherwise the check that a kill clears
        // it would pass without anything having happened.
        c.getTarget = true;
        c.DestroiEnemi(*kills[i].enemy, kills[i].sc);
        EXPECT_EQ(c.Score, scores[i]);
        // Four enemies are registered, so 3 are left after the kill with index 0 and none after
        // the one with index 3.
        EXPECT_EQ(c.maxEnemy, 3 - static_cast<int>(i));
        EXPECT_EQ(c.kills, static_cast<int>(i) + 1);
        EXPECT_FALSE(c.getTarget) << "a kill ends any tracking";
        EXPECT_EQ(c.enemis.size(), kills.size() - i - 1);
        // The wait of 1.1 s gives the end of the mission time to take effect. It follows each
        // kill, so it also shows that kills 0 to 2 do not bring the end on.
        rig.seconds(1.1f);
        bool last = i + 1 == kills.size();
        // Compares two booleans, so an end that comes too early fails just like one that does not
        // come after the last kill.
        EXPECT_EQ(c.outcome == AirplanController::Outcome::accomplished, last) << "kill " << i;
    }
    EXPECT_EQ(rig.score->text, "6");
    EXPECT_EQ(rig.enemies_left->text, "0");
    EXPECT_EQ(body.constraints, engine::FreezeAll);
    EXPECT_EQ(active_children(*rig.markers, "Enemy marker"), 0u);
    EXPECT_EQ(active_children(*rig.minimap, "Enemy point"), 0u);
}

// The rocket fired before the crash may still take the last enemy.
TEST(DestroiEnemi, TheLastKillAfterACrashLeavesTheAircraftFreeForAContinue) {
    MissionRig rig;
    rig.frames(1);
    AirplanController& c = *rig.controller;
    auto& body = c.playerPlan->object().add_component<engine::Rigidbody>();
    engine::Object& enemy = enemy_at(rig, {1000, 80, 1100}, engine::Color::red());
    // The failure is reported first and the kill follows before any time passes, so the last enemy
    // falls while the failure is still on its way.
    c.GameOver(false, "PLANE CRASH", {}, {}, {}, {}, false);
    c.DestroiEnemi(enemy, 2);
    rig.seconds(1.1f);
    EXPECT_EQ(c.outcome, AirplanController::Outcome::failed);
    // An accomplished mission freezes the body with FreezeAll. Here the failure stands, and an
    // aircraft frozen by the late kill could not fly on after a continue.
    EXPECT_EQ(body.constraints, engine::FreezeNone);
}

// With playerEnd set, an empty registry is not enough to end the mission, though the kill still
// scores.
TEST(DestroiEnemi, WithPlayerEndTheLastKillLeavesTheMissionFlying) {
    MissionRig rig;
    rig.frames(1);
    rig.controller->playerEnd = true;
    engine::Object& enemy = enemy_at(rig, {1000, 80, 1100}, engine::Color::red());
    rig.controller->DestroiEnemi(enemy, 2);
    // Two seconds is well past the 1.1 s in which the other tests see the mission end, so an end
    // that was merely delayed would show up here.
    rig.seconds(2);
    EXPECT_EQ(rig.controller->outcome, AirplanController::Outcome::flying);
    EXPECT_EQ(rig.controller->Score, 2);
}

// In this scene playerEnd does not hold back the end, unlike in the test before. The accomplished
// mission also leaves the body unfrozen, where an ordinary one uses FreezeAll.
TEST(DestroiEnemi, InOtumThePlayersEndStillEndsOnceWithoutFreezingTheAircraft) {
    MissionRig rig(MissionOptions().in("Otum").playing(11));
    rig.frames(1);
    AirplanController& c = *rig.controller;
    c.playerEnd = true;
    auto& body = c.playerPlan->object().add_component<engine::Rigidbody>();
    engine::Object& enemy = enemy_at(rig, {1000, 80, 1100}, engine::Color::red());
    // GeneralScore is static and outlives a mission, so it is set to a known start. One kill of 2
    // points must then give 2 stars, and paying twice would give 4.
    DataBase::GeneralScore = 0;
    c.DestroiEnemi(enemy, 2);
    rig.seconds(1.1f);
    EXPECT_EQ(c.outcome, AirplanController::Outcome::accomplished);
    EXPECT_EQ(body.constraints, engine::FreezeNone);
    EXPECT_EQ(DataBase::GeneralScore, 2) << "the stars of a bonus scene are paid once";
}

// One odd report and the state it must leave behind. The first three values set up the case and
// the last three numbers are expected results.
struct ReportCase {
    const char* name;
    int registered;      // entries before the odd report
    bool unknown_object; // the report names an object with no entry
    bool report_twice;
    int maxEnemy, score, entries;
    // Lets the test library print a case by its name instead of dumping the bytes of the struct.
    friend void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }
};

class Reports : public ::testing::TestWithParam<ReportCase> {};

// A reported object counts at most once, whether it has an entry or not, and a report must not
// remove the entry of some other enemy.
TEST_P(Reports, CountOnceAndLeaveOtherEntries) {
    const ReportCase& c = GetParam();
    MissionRig rig;
    rig.frames(1);
    AirplanController& mission = *rig.controller;
    std::vector<engine::Object*> enemies;
    for (int i = 0; i < c.registered; ++i)
        enemies.push_back(&enemy_at(rig, {1000, 80, 1100}, engine::Color::red()));
    engine::Object& stranger = rig.world.create_object("Unregistered");
    // Raising the count by hand matters: with a count of 0 a kill is ignored altogether, as a
    // later test shows.
    if (c.unknown_object) mission.maxEnemy += 1; // counted by the scene, never registered
    // The front of the list is read only when the object is a known one, so a case without
    // unknown_object needs at least one registered enemy.
    engine::Object& reported = c.unknown_object ? stranger : *enemies.front();
    mission.DestroiEnemi(reported, 2);
    if (c.report_twice) mission.DestroiEnemi(reported, 2);
    EXPECT_EQ(mission.maxEnemy, c.maxEnemy);
    EXPECT_EQ(mission.Score, c.score);
    EXPECT_EQ(mission.enemis.size(), static_cast<std::size_t>(c.entries));
}

// In the first case 2 enemies become 1 and the second report changes nothing. In the second the
// count starts at 2 + 1 = 3 and drops to 2, while both entries stay. In the third it goes from 1
// to 0 with no entry to remove. In the last it goes from 2 to 1 and stays there on the repeat.
INSTANTIATE_TEST_SUITE_P(
    Odd, Reports,
    ::testing::Values(ReportCase{"SecondReportOfTheSameEnemy", 2, false, true, 1, 2, 1},
                      ReportCase{"UnknownObjectBesideOtherEntries", 2, true, false, 2, 2, 2},
                      ReportCase{"UnknownObjectWithAnEmptyRegistry", 0, true, false, 0, 2, 0},
                      ReportCase{"UnknownObjectReportedTwice", 1, true, true, 1, 2, 1}),
    CaseName{});

// The count is 0 from the start, so the report must neither push it below zero nor add points. The
// same unknown object does score when the scene has counted it.
TEST(DestroiEnemi, WithNoEnemyLeftAKillScoresNothing) {
    MissionRig rig;
    rig.frames(1);
    engine::Object& stranger = rig.world.create_object("Unregistered");
    rig.controller->DestroiEnemi(stranger, 2);
    EXPECT_EQ(rig.controller->maxEnemy, 0);
    EXPECT_EQ(rig.controller->Score, 0);
    EXPECT_EQ(rig.controller->kills, 0);
}

// A fighter that explodes on "Ground" is destroyed without a report.
TEST(Registry, AnEnemyGoneWithoutAReportLeavesTheCountAndNoLongerBlocksTheEnd) {
    MissionRig rig;
    rig.frames(1);
    AirplanController& c = *rig.controller;
    engine::Object& shot = enemy_at(rig, {1000, 80, 1100}, engine::Color::red());
    engine::Object& crashed = enemy_at(rig, {1000, 80, 1200}, engine::Color::red());
    c.DestroiEnemi(shot, 2);
    // Destroyed directly in the world, so DestroiEnemi is not called for this enemy and the
    // controller has to find out by itself.
    rig.world.destroy(crashed);
    // The frames give the controller the chance to drop the dead entry with its marker and point.
    // The count then falls from 1 to 0, while score and kills stay as the one reported kill left
    // them.
    rig.frames(2);
    EXPECT_TRUE(c.enemis.empty());
    EXPECT_EQ(c.maxEnemy, 0);
    EXPECT_EQ(c.Score, 2);
    EXPECT_EQ(c.kills, 1);
    EXPECT_EQ(active_children(*rig.markers, "Enemy marker"), 0u);
    EXPECT_EQ(active_children(*rig.minimap, "Enemy point"), 0u);
    // The mission ends although its last enemy was not shot: an empty registry is enough,
    // whichever way it became empty.
    rig.seconds(1.1f);
    EXPECT_EQ(c.outcome, AirplanController::Outcome::accomplished);
}

// Stars and price are the state before the mission, and kills times sc is the score earned in it.
// The last three fields are what must be true afterwards.
struct AwardCase {
    const char* name;
    int stars, price;
    int kills, sc; // kills of sc points each
    bool awarded;
    // minus_after is the part of the score already spent on the aircraft. The end of a bonus scene
    // subtracts it, so those points are not paid out a second time as stars.
    int stars_after, minus_after;
    friend void PrintTo(const AwardCase& c, std::ostream* os) { *os << c.name; }
};

class Award : public ::testing::TestWithParam<AwardCase> {};

TEST_P(Award, TheKillThatPaysForTheNextAircraftAwardsItOnce) {
    const AwardCase& c = GetParam();
    MissionRig rig;
    rig.frames(1);
    AirplanController& mission = *rig.controller;
    DataBase::GeneralScore = c.stars;
    DataBase::NextPlanePrice = c.price;
    DataBase::nextPlaneId = 3;
    DataBase::NextPlaneName = "Hornet";
    // A real sprite object, even an empty one, lets the later comparison tell a copied picture
    // from a null pointer.
    DataBase::NextPlaneSprite = std::make_shared<engine::Sprite>(nullptr);
    std::vector<engine::Object*> enemies;
    for (int i = 0; i < c.kills + 1; ++i) // one left, so the mission does not end
        enemies.push_back(&enemy_at(rig, {1000, 80, 1100}, engine::Color::red()));
    for (int i = 0; i < c.kills; ++i)
        mission.DestroiEnemi(*enemies[static_cast<std::size_t>(i)], c.sc);
    EXPECT_EQ(mission.NotPlaneShow, c.awarded);
    EXPECT_EQ(DataBase::GeneralScore, c.stars_after);
    EXPECT_EQ(mission.ScoreMinuse, c.minus_after);
    EXPECT_EQ(rig.plane_notice->active_self(), c.awarded);
    // The award is saved under the aircraft's id written as text, here "3", with the value 1.
    EXPECT_EQ((rig.prefs->has_key("3") ? rig.prefs->get_int("3") : 0), c.awarded ? 1 : 0);
    // The stars are written to the saved settings at the moment of the award, not at each kill, so
    // without an award the key must be missing.
    EXPECT_EQ(rig.prefs->has_key(saved::GeneralScore), c.awarded);
    // Without an award no notice opens and time keeps its normal speed, so the checks on the
    // notice do not apply.
    if (!c.awarded) {
        EXPECT_FLOAT_EQ(rig.time_scale(), 1);
        return;
    }
    EXPECT_EQ(rig.prefs->get_int(saved::GeneralScore), c.stars_after);
    EXPECT_EQ(mission.NotPlaneText->text, "Hornet  IS NOW AVAILABLE!");
    EXPECT_EQ(mission.NotPlaneImage->sprite, DataBase::NextPlaneSprite);
    // Many frames pass to show that the slow motion does not run out by itself: only closing the
    // notice brings the speed back to 1.
    rig.frames(50);
    EXPECT_FLOAT_EQ(rig.time_scale(), 0.01f) << "until the notice is closed";
    mission.ExitNotificationGetPlane();
    EXPECT_FLOAT_EQ(rig.time_scale(), 1);
    EXPECT_FALSE(rig.plane_notice->active_self());
    DataBase::NextPlaneSprite = nullptr;
}

// Stars plus score are compared with the price. In the first case 40 + 10 reaches 50 and leaves 0,
// with 10 points spent. In the second 40 + 8 falls short. In the third the stars alone would do,
// but a kill without points does not trigger the award. In the last the first kill gives 100 + 2 -
// 10 = 92, and the two later kills must not buy again.
INSTANTIATE_TEST_SUITE_P(
    Stars, Award,
    ::testing::Values(AwardCase{"ScoreTenPaysTheRest", 40, 50, 5, 2, true, 0, 10},
                      AwardCase{"ScoreEightDoesNot", 40, 50, 4, 2, false, 40, 0},
                      AwardCase{"AZeroPointKillNeverAwards", 60, 50, 1, 0, false, 60, 0},
                      AwardCase{"OnlyOnceAMission", 100, 10, 3, 2, true, 92, 2}),
    CaseName{});

// The scene after a mission (the bonus scene through the portal, a reload)
// starts without the hangar, which names the next aircraft: the one just
// earned is not sold again there, and the stars stay.
TEST(Award, AnAircraftEarnedIsNotSoldAgainInTheNextMission) {
    MissionRig first;
    // Both missions exist before the static DataBase values are set, so building the second one
    // cannot disturb them.
    MissionRig next;
    first.frames(1);
    next.frames(1);
    DataBase::GeneralScore = 10;
    DataBase::NextPlanePrice = 14;
    DataBase::nextPlaneId = 1;
    engine::Object& earned = enemy_at(first, {1000, 80, 1100}, engine::Color::red());
    // A second enemy keeps the first mission from ending when the other one is killed.
    enemy_at(first, {1000, 80, 1100}, engine::Color::red());
    // The kill brings 10 + 6 = 16 against a price of 14, so the aircraft is awarded and 2 stars
    // remain.
    first.controller->DestroiEnemi(earned, 6);
    ASSERT_TRUE(first.controller->NotPlaneShow);
    ASSERT_EQ(DataBase::GeneralScore, 2);
    for (int i = 0; i < 2; ++i)
        enemy_at(next, {1000, 80, 1100}, engine::Color::red());
    // With 2 stars left, 20 points would easily cover the old price of 14 again. That nothing is
    // sold shows that the award itself has used up the offer.
    next.controller->DestroiEnemi(*next.controller->enemis.front().enemi, 20);
    EXPECT_FALSE(next.controller->NotPlaneShow);
    EXPECT_EQ(DataBase::GeneralScore, 2);
    EXPECT_FALSE(next.prefs->has_key("1"));
    EXPECT_FLOAT_EQ(next.time_scale(), 1);
}

// The award stands and is saved, but time must not slow down: with no notice there would be no
// button to bring it back to normal.
TEST(Award, WithoutANoticeToCloseTheGameRunsOn) {
    MissionRig rig;
    rig.frames(1);
    rig.controller->NotificationGetPlane = nullptr;
    DataBase::NextPlanePrice = 2;
    DataBase::nextPlaneId = 3;
    engine::Object& enemy = enemy_at(rig, {1000, 80, 1100}, engine::Color::red());
    enemy_at(rig, {1000, 80, 1100}, engine::Color::red());
    rig.controller->DestroiEnemi(enemy, 2);
    EXPECT_TRUE(rig.controller->NotPlaneShow);
    EXPECT_EQ(rig.prefs->get_int("3"), 1);
    EXPECT_FLOAT_EQ(rig.time_scale(), 1);
}

TEST(Award, PlaysTheJingleOnAChannelOfItsOwn) {
    MissionRig rig;
    rig.world.add_system<engine::AudioSystem>();
    rig.frames(1);
    DataBase::NextPlanePrice = 2;
    // Counted before the kill, so the jingle can be recognised as one additional source.
    std::size_t channels = rig.controller->object().get_components<engine::AudioSource>().size();
    engine::Object& enemy = enemy_at(rig, {1000, 80, 1100}, engine::Color::red());
    enemy_at(rig, {1000, 80, 1100}, engine::Color::red());
    rig.controller->DestroiEnemi(enemy, 2);
    auto sources = rig.controller->object().get_components<engine::AudioSource>();
    // One more source than before means that the jingle did not take over a channel already in
    // use, which would have cut off that sound. The newest source comes last in the list.
    ASSERT_EQ(sources.size(), channels + 1);
    EXPECT_EQ(sources.back()->clip(), rig.controller->getPlaneClip);
    EXPECT_TRUE(sources.back()->is_playing());
    EXPECT_FALSE(sources.back()->loop());
}

} // namespace
} // namespace game
