// The end of a mission and the ways on: a mission ends once, continue with and
// without a reload, back to the menu, the rocket reward window, pause and music.

#include "game/mission/AirplanController.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/platform/NetworkStatus.hpp"
#include "tests/CaseName.hpp"
#include "tests/game/mission/MissionRig.hpp"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

using testing::MissionOptions;
using testing::MissionRig;

// A success needs no reason, poses or reload, so these arguments are left empty.
void accomplish(AirplanController& c) {
    c.GameOver(true, "", {}, {}, {}, {}, false);
}

// The stars expected afterwards are the old stars plus the score, less the part of the score
// already spent on an aircraft.
struct StarsCase {
    const char* name;
    int stars, score, minus, after;
    friend void PrintTo(const StarsCase& c, std::ostream* os) { *os << c.name; }
};

class BonusEnd : public ::testing::TestWithParam<StarsCase> {};

// The last kill and the timer may both end "Galaxy": the stars come once.
TEST_P(BonusEnd, AddsTheScoreNotYetPaidToTheStarsOnce) {
    const StarsCase& c = GetParam();
    MissionRig rig(MissionOptions().in("Galaxy"));
    rig.frames(1);
    DataBase::GeneralScore = c.stars;
    rig.controller->Score = c.score;
    rig.controller->ScoreMinuse = c.minus;
    accomplish(*rig.controller);
    rig.seconds(0.5f);
    // The second call comes while the first end is still pending and the third after it has taken
    // effect. Neither may pay the stars again.
    accomplish(*rig.controller);
    rig.seconds(1.1f);
    accomplish(*rig.controller);
    rig.seconds(1.1f);
    EXPECT_TRUE(rig.accomplished->active_self());
    EXPECT_EQ(DataBase::GeneralScore, c.after);
    EXPECT_EQ(rig.prefs->get_int(saved::GeneralScore), c.after);
}

// 12 + 30 - 0 = 42 and 0 + 26 - 20 = 6. If the second case ignored the spent points, it would give
// 26.
INSTANTIATE_TEST_SUITE_P(Stars, BonusEnd,
                         ::testing::Values(StarsCase{"plain", 12, 30, 0, 42},
                                           StarsCase{"afterAnEarnedAircraft", 0, 26, 20, 6}),
                         CaseName{});

TEST(GameOver, TheFirstFailureWinsItsPoseAndReasonStand) {
    MissionRig rig;
    rig.frames(1);
    rig.controller->GameOver(false, "FIRST", {1, 2, 3}, {}, {}, {}, false);
    // The second call differs in reason, pose and reload flag, so a leak of any of them into the
    // first failure would show.
    rig.controller->GameOver(false, "SECOND", {7, 7, 7}, {}, {}, {}, true);
    // A failure takes effect after about a second, and 1.02 s is one frame more than that.
    rig.seconds(1.02f);
    EXPECT_EQ(rig.failed_reason->text, "FIRST");
    EXPECT_EQ(rig.controller->_position, (engine::Vec3{1, 2, 3}));
    EXPECT_FALSE(rig.controller->reLoad);
    EXPECT_EQ(rig.controller->outcome, AirplanController::Outcome::failed);
}

// The aircraft as the controller keeps it, switched off by its crash.
engine::Object& crashed_aircraft(MissionRig& rig) {
    // A plain object replaces the controller's aircraft, which is enough for putting it back: only
    // its pose and its active state are looked at.
    engine::Object& plane = rig.world.create_object("Aircraft");
    rig.controller->playerPlan = plane.transform();
    // The first pose is where the aircraft returns to, the second is for the chase camera. The
    // last argument asks for a continue without a reload.
    rig.controller->GameOver(false, "PLANE CRASH", {5, 6, 7}, engine::Quat::euler(0, 90, 0),
                             {5, 7, 2}, engine::Quat::euler(0, 90, 0), false);
    // Switched off only after the failure is reported, so that a continue has something to switch
    // on again.
    plane.set_active(false);
    rig.seconds(1.02f);
    return plane;
}

// A continue without a reload must undo the failure (stopped time, panel, wreck) and leave what
// the player achieved alone: the score of 14 and the enemy still registered.
TEST(Continue, WithoutReloadPutsTheAircraftBackAndKeepsTheMission) {
    MissionRig rig;
    rig.frames(1);
    rig.controller->Score = 14;
    rig.add_enemy({1000, 3, 1000});
    engine::Object& plane = crashed_aircraft(rig);
    // Time has to be stopped at this point, otherwise the check that TryAgain starts it again
    // would prove nothing.
    ASSERT_FLOAT_EQ(rig.time_scale(), 0);
    rig.controller->TryAgain();
    EXPECT_FLOAT_EQ(rig.time_scale(), 1);
    EXPECT_FALSE(rig.failed->active_self());
    EXPECT_TRUE(plane.active_self());
    EXPECT_EQ(plane.transform().position(), (engine::Vec3{5, 6, 7}));
    EXPECT_EQ(rig.chase->transform().position(), (engine::Vec3{5, 7, 2}));
    EXPECT_FALSE(rig.controller->tryAgain);
    EXPECT_EQ(rig.controller->Score, 14);
    EXPECT_EQ(rig.controller->enemis.size(), 1u);
    EXPECT_EQ(rig.controller->outcome, AirplanController::Outcome::flying);
    // A new chance to end.
    rig.controller->GameOver(false, "AGAIN", {}, {}, {}, {}, false);
    rig.seconds(1.02f);
    // The first end wins as long as an outcome stands, so the new reason can appear only because
    // the continue set the outcome back to flying.
    EXPECT_EQ(rig.failed_reason->text, "AGAIN");
}

// A failure reported with the reload flag makes Continue load the scene afresh instead of putting
// the aircraft back.
TEST(Continue, WithReloadLoadsTheSceneAgain) {
    MissionRig rig;
    rig.frames(1);
    rig.controller->GameOver(false, "Base is destroyed", {}, {}, {}, {}, true);
    rig.seconds(1.02f);
    rig.controller->Continue();
    // The load is carried out in the next frame, so the old objects can be checked for only after
    // it.
    rig.frames(1);
    EXPECT_EQ(rig.world.find("missionFailed"), nullptr); // the scene's objects are gone
    EXPECT_EQ(rig.world.system<engine::SceneManager>()->active_scene(), "Level 1");
    EXPECT_FLOAT_EQ(rig.time_scale(), 1);
}

TEST(Continue, AfterASuccessGoesToTheMenu) {
    MissionRig rig;
    rig.frames(1);
    // No failure has been reported, so Continue neither revives the aircraft nor reloads and takes
    // the way to the menu.
    rig.controller->Continue();
    rig.frames(1);
    // The fixtures have no "Menu": the load fails, says why and the scene stays.
    const auto& failed = rig.world.system<engine::SceneManager>()->failed_load();
    // The error is read through this optional, so it has to hold a value before the message is
    // looked at.
    ASSERT_TRUE(failed.has_value());
    EXPECT_NE(std::string(failed->what()).find("Menu"), std::string::npos);
}

TEST(BackMenu, RestoresTimeAndSoundBeforeLoadingTheMenu) {
    MissionRig rig;
    auto& audio = rig.world.add_system<engine::AudioSystem>();
    rig.frames(1);
    // The argument false pauses and true resumes. Both time and sound are stopped here, so
    // BackMenu has something to restore.
    rig.controller->PlayPause(false);
    ASSERT_TRUE(audio.paused());
    rig.controller->BackMenu();
    // Checked before the next frame, so the restoring is shown to come ahead of the load. Time or
    // sound left stopped would carry over into the menu.
    EXPECT_FLOAT_EQ(rig.time_scale(), 1);
    EXPECT_FALSE(audio.paused());
    rig.frames(1);
    // A failed load is the proof that a load was asked for, since the fixtures hold no menu scene.
    EXPECT_TRUE(rig.world.system<engine::SceneManager>()->failed_load().has_value());
}

struct NetworkCase {
    const char* name;
    bool reachable;
    const char* text;
    friend void PrintTo(const NetworkCase& c, std::ostream* os) { *os << c.name; }
};

class RewardWindow : public ::testing::TestWithParam<NetworkCase> {};

TEST_P(RewardWindow, SaysWhyAndSlowsTheGame) {
    MissionRig rig;
    rig.world.add_system<engine::NetworkStatus>(GetParam().reachable);
    engine::Object& window = rig.world.create_object("GetRocketWind");
    // The window starts closed, so it can be open later only because RewardWindow opened it.
    window.set_active(false);
    rig.controller->GetRocketWind = window;
    engine::Text& message = rig.text("Notification", &window.transform());
    rig.controller->Notification = message;
    rig.frames(1);
    rig.controller->RewardWindow();
    EXPECT_TRUE(window.active_self());
    EXPECT_EQ(message.text, GetParam().text);
    EXPECT_FLOAT_EQ(rig.time_scale(), 0.01f);
}

// The message is compared character by character, line break and double spaces included, so a
// change to the wording in the controller has to be made here too.
INSTANTIATE_TEST_SUITE_P(Network, RewardWindow,
                         ::testing::Values(NetworkCase{"online", true, "No Rocket"},
                                           NetworkCase{
                                               "offline", false,
                                               "No Rocket \n  Pleese Check internet connection!"}),
                         CaseName{});

struct RewardCase {
    const char* name;
    // A pointer to the member function lets one test body press four different buttons.
    void (AirplanController::*button)();
    int rockets;
    float time_scale;
    friend void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }
};

class RewardButtons : public ::testing::TestWithParam<RewardCase> {};

TEST_P(RewardButtons, GrantRocketsAndCloseTheWindow) {
    const RewardCase& c = GetParam();
    MissionRig rig;
    engine::Object& window = rig.world.create_object("GetRocketWind");
    rig.controller->GetRocketWind = window;
    engine::Text& timer = rig.text("TimerText", &window.transform());
    rig.controller->TimerText = timer;
    rig.frames(1);
    DataBase::maxRocket = 0;
    // Opening the window first slows time to 0.01, which makes it visible whether a button brings
    // the speed back.
    rig.controller->RewardWindow();
    (rig.controller->*c.button)();
    EXPECT_EQ(DataBase::maxRocket, c.rockets);
    // A button that grants no rockets is not expected to refresh the counter, so its text is
    // checked only after a grant.
    if (c.rockets > 0) {
        EXPECT_EQ(rig.rockets->text, std::to_string(c.rockets));
    }
    EXPECT_FALSE(window.active_self());
    EXPECT_FLOAT_EQ(rig.time_scale(), c.time_scale);
}

// With no advertisement to show, the watch button grants the same 8 rockets as NoAds but also
// restores time. Reward and NoAds close the window and leave time at 0.01, and closing grants
// nothing and restores time.
INSTANTIATE_TEST_SUITE_P(
    Buttons, RewardButtons,
    ::testing::Values(RewardCase{"watchWithNoAdvertisement", &AirplanController::RewardShow, 8, 1},
                      RewardCase{"paidOut", &AirplanController::Reward, 15, 0.01f},
                      RewardCase{"noAdvertisement", &AirplanController::NoAds, 8, 0.01f},
                      RewardCase{"close", &AirplanController::CloseReward, 0, 1}),
    CaseName{});

// Pausing and resuming go through the same method, and time, sound and panel have to change
// together in both directions.
TEST(PlayPause, StopsTimeAndSoundAndShowsThePanelUntilResumed) {
    MissionRig rig;
    auto& audio = rig.world.add_system<engine::AudioSystem>();
    engine::Object& panel = rig.world.create_object("Pause panel");
    panel.set_active(false);
    rig.controller->pausePanel = panel;
    rig.frames(1);
    rig.controller->PlayPause(false);
    EXPECT_FLOAT_EQ(rig.time_scale(), 0);
    EXPECT_TRUE(audio.paused());
    EXPECT_TRUE(panel.active_self());
    rig.controller->PlayPause(true);
    EXPECT_FLOAT_EQ(rig.time_scale(), 1);
    EXPECT_FALSE(audio.paused());
    EXPECT_FALSE(panel.active_self());
}

TEST(Music, TogglesTheSceneMusicAndItsOffMarker) {
    MissionRig rig;
    rig.world.add_system<engine::AudioSystem>();
    rig.frames(1);
    engine::AudioSource& music = *rig.controller->audioSourseMusic;
    // A silent clip of 80000 samples at 8000 a second lasts 10 s, so the music cannot stop by
    // reaching its end during the test.
    music.set_clip(std::make_shared<engine::AudioClip>(std::vector<float>(80000, 0.0f), 1, 8000));
    music.play();
    engine::Object& off = rig.world.create_object("Off");
    off.set_active(false);
    // The caller passes in the marker, which shows the opposite of the music: visible while it is
    // off. The second press must bring both back.
    rig.controller->Music(&off);
    EXPECT_FALSE(music.is_playing());
    EXPECT_TRUE(off.active_self());
    rig.controller->Music(&off);
    EXPECT_TRUE(music.is_playing());
    EXPECT_FALSE(off.active_self());
}

} // namespace
} // namespace game
