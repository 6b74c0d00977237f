// The advertising controller in a game scene: the interstitial before a
// continue and before the bonus scene, and the rewarded rockets.

#include "tests/CaseName.hpp"
#include "tests/game/ads/AdsRig.hpp"

#include "engine/physics/BoxCollider.hpp"
#include "game/base/Portal.hpp"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// Passed to GameOver as the place to go on from. The three coordinates differ, so swapped axes
// would show in the comparison.
const engine::Vec3 saved_pose{5, 6, 7};

// A level whose mission has failed by a crash and stands on its failed panel.
AdsRig& failed_level(AdsRig& rig) {
    rig.frames(1);
    rig.mission()->GameOver(false, "PLANE CRASH", saved_pose, {}, {}, {}, false);
    // Just past a second, by which time the game stands still. The check below only records a
    // failure, so the caller goes on even if it does not hold.
    rig.seconds(1.02f);
    EXPECT_FLOAT_EQ(rig.time_scale(), 0);
    return rig;
}

enum class Then { nothing, closed, failedToShow };

struct WayOnCase {
    const char* name;
    bool initialised;
    bool interstitial_loaded;
    Then then;
    friend void PrintTo(const WayOnCase& c, std::ostream* os) { *os << c.name; }
};

class TryAgainWays : public ::testing::TestWithParam<WayOnCase> {};

TEST_P(TryAgainWays, EndInAContinueFromTheSavedPose) {
    const WayOnCase& c = GetParam();
    AdsRig rig("Level 1");
    failed_level(rig);
    // Initialisation ends only after the crash here. Its result and the loaded flag must be set
    // before TryAgain, which decides on the spot whether to show an interstitial.
    rig.ads->finish_initialization(c.initialised);
    rig.ads->set_interstitial_loaded(c.interstitial_loaded);
    AirplanController& mission = *rig.mission();
    mission.TryAgain();
    int shows = c.then == Then::nothing ? 0 : 1;
    EXPECT_EQ(rig.ads->interstitial_shows(), shows);
    if (shows) { // the game waits, stopped, behind the interstitial
        rig.frames(3);
        EXPECT_FLOAT_EQ(rig.time_scale(), 0);
        EXPECT_EQ(mission.outcome, AirplanController::Outcome::failed);
        if (c.then == Then::closed) rig.ads->close_interstitial();
        if (c.then == Then::failedToShow) rig.ads->fail_interstitial();
    }
    // All the ways meet here. An interstitial that fails to show must lead to the continue just as
    // a closed one does, or the game would stay at time scale 0.
    EXPECT_FLOAT_EQ(rig.time_scale(), 1);
    EXPECT_EQ(mission.outcome, AirplanController::Outcome::flying);
    EXPECT_FALSE(mission.tryAgain);
    EXPECT_EQ(mission.transform().position(), saved_pose);
}

INSTANTIATE_TEST_SUITE_P(
    AdMobMission, TryAgainWays,
    ::testing::Values(WayOnCase{"interstitialClosed", true, true, Then::closed},
                      WayOnCase{"interstitialFailedToShow", true, true, Then::failedToShow},
                      WayOnCase{"noInterstitialLoaded", true, false, Then::nothing},
                      WayOnCase{"initialisationFailed", false, false, Then::nothing}),
    CaseName{});

struct RewardCase {
    const char* name;
    bool rewarded_loaded;
    int shows;
    int rockets_at_once;
    // Counted from the stock before the request, not added to the number above: without an
    // advertisement the 8 given at once are still 8 at the end, not 16.
    int rockets_when_paid;
    bool paid;
    friend void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }
};

class MissionRewards : public ::testing::TestWithParam<RewardCase> {};

TEST_P(MissionRewards, GrantRocketsAtOnceOrWhenTheAdPays) {
    const RewardCase& c = GetParam();
    AdsRig rig("Level 1");
    rig.frames(1);
    rig.ads->finish_initialization(true);
    rig.ads->set_rewarded_loaded(c.rewarded_loaded);
    int rockets = DataBase::maxRocket;
    rig.mission()->RewardWindow();
    rig.mission()->RewardShow();
    EXPECT_EQ(rig.ads->rewarded_shows(), c.shows);
    EXPECT_EQ(DataBase::maxRocket, rockets + c.rockets_at_once);
    if (c.shows) {
        EXPECT_FLOAT_EQ(rig.time_scale(), 0); // nothing flies on behind the ad
        // The payment gives the rockets, not the closing: closing without it, as in givenUp,
        // leaves the stock unchanged.
        if (c.paid) rig.ads->pay_reward();
        rig.ads->close_rewarded();
    }
    EXPECT_FLOAT_EQ(rig.time_scale(), 1);
    EXPECT_EQ(DataBase::maxRocket, rockets + c.rockets_when_paid);
    // A reward earned in a mission goes to maxRocket alone; bonusRocket is what the hangar's
    // rewards add to.
    EXPECT_EQ(DataBase::bonusRocket, 0);
}

INSTANTIATE_TEST_SUITE_P(AdMobMission, MissionRewards,
                         ::testing::Values(RewardCase{"watched", true, 1, 0, 15, true},
                                           RewardCase{"givenUp", true, 1, 0, 0, false},
                                           RewardCase{"noAdvertisement", false, 0, 8, 8, false}),
                         CaseName{});

// The portal opens once the level is accomplished; only the player goes through.
TEST(AdMobMission, ThePlayerFlyingIntoTheOpenedPortalGoesToTheBonusScene) {
    AdsRig rig("Level 1");
    rig.frames(1);
    engine::Object& portal = rig.world.create_object("Portal");
    portal.set_active(false);
    auto& gate = portal.add_component<Portal>();
    portal.set_active(true);
    engine::Object& enemy = rig.world.create_object("Enemy");
    // The trigger is called by hand, so nothing has to move or collide. The frame after it gives a
    // wrongly requested scene change time to happen.
    gate.on_trigger_enter(enemy.add_component<engine::BoxCollider>());
    rig.frames(1);
    EXPECT_EQ(rig.scene(), "Level 1");
    engine::Object& player = rig.world.create_object("Aircraft");
    // The tag, not the name, is what lets this object through. Initialisation never finishes in
    // this test, so no interstitial delays the change.
    player.set_tag("Player");
    gate.on_trigger_enter(player.add_component<engine::BoxCollider>());
    rig.frames(1);
    EXPECT_EQ(rig.scene(), "Galaxy");
}

TEST(AdMobMission, ThePortalWithAnInterstitialPausesThenLoadsTheBonusScene) {
    AdsRig rig("Level 1");
    rig.ready();
    rig.admob().NextLevel();
    EXPECT_EQ(rig.ads->interstitial_shows(), 1);
    EXPECT_FLOAT_EQ(rig.time_scale(), 0);
    // Three frames show that the scene change waits for the interstitial to close, not for time to
    // pass.
    rig.frames(3);
    EXPECT_EQ(rig.scene(), "Level 1");
    rig.ads->close_interstitial();
    EXPECT_FLOAT_EQ(rig.time_scale(), 1);
    EXPECT_FALSE(rig.admob().going_to_galaxy());
    rig.frames(1);
    EXPECT_EQ(rig.scene(), "Galaxy");
}

TEST(AdMobMission, ThePortalWithoutAnInterstitialLoadsAtOnceAndTheNextTryAgainStillContinues) {
    AdsRig rig("Level 1");
    rig.frames(1);
    rig.ads->finish_initialization(true);
    rig.admob().NextLevel();
    rig.frames(1);
    EXPECT_EQ(rig.scene(), "Galaxy");
    EXPECT_TRUE(rig.admob().going_to_galaxy());

    // Fetched after the change, so this is the bonus scene's mission; the pointer is compared
    // later to show that it was kept.
    AirplanController* bonus = rig.mission();
    failed_level(rig);
    rig.ads->set_interstitial_loaded(true);
    // The flag is still set from the portal. TryAgain has to clear it before the interstitial
    // closes, or the closing would be taken for another trip to Galaxy and load the scene instead
    // of continuing.
    bonus->TryAgain();
    EXPECT_FALSE(rig.admob().going_to_galaxy());
    rig.ads->close_interstitial();
    rig.frames(1);
    EXPECT_EQ(rig.scene(), "Galaxy"); // continued in place, not loaded again
    EXPECT_EQ(rig.mission(), bonus);
    EXPECT_EQ(bonus->outcome, AirplanController::Outcome::flying);
}

TEST(AdMobMission, EventsAfterTheSceneWentReachNothing) {
    AdsRig rig("Level 1");
    failed_level(rig);
    rig.ads->finish_initialization(true);
    rig.ads->set_interstitial_loaded(true);
    rig.mission()->TryAgain();
    // The scene goes while the interstitial is still up and the game stopped, so the closing and
    // the reward find no mission to continue or pay.
    rig.load("Empty");
    int rockets = DataBase::maxRocket;
    rig.ads->close_interstitial();
    rig.ads->pay_reward();
    EXPECT_FLOAT_EQ(rig.time_scale(), 1); // the game does not stay stopped
    // Had the closing asked for a scene change, it would show within these frames.
    rig.frames(2);
    EXPECT_EQ(rig.scene(), "Empty");
    EXPECT_EQ(DataBase::maxRocket, rockets);
    EXPECT_EQ(DataBase::bonusRocket, 0);
}

} // namespace
} // namespace game::testing
