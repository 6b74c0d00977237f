// The advertising controller around the hangar: its banner, the reward
// button, the one controller kept across scene loads, and offline play.

#include "tests/game/ads/AdsRig.hpp"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

TEST(AdMobHangar, FirstRunShowsTheBannerAndEnablesTheButtonASecondAfterAnAdIsReady) {
    AdsRig rig;
    rig.frames(1);
    EXPECT_EQ(rig.ads->initialize_calls(), 1);
    ASSERT_TRUE(rig.ads->configuration());
    EXPECT_TRUE(rig.ads->configuration()->privacy_dialog);
    EXPECT_TRUE(rig.ads->banners().empty()); // not before initialisation has finished
    rig.ads->finish_initialization(true);
    ASSERT_EQ(rig.ads->banners().size(), 1u);
    const engine::BannerView& banner = *rig.ads->banners()[0];
    EXPECT_TRUE(banner.showing());
    EXPECT_EQ(banner.size, engine::BannerSize::Standard);
    EXPECT_EQ(banner.position, engine::BannerPosition::TopCentre);
    EXPECT_TRUE(rig.admob().showing_banner());

    rig.seconds(2.5f);                              // a pass a second, from the first frame
    EXPECT_FALSE(rig.reward_button().interactable); // nothing loaded yet
    rig.ads->set_rewarded_loaded(true);
    rig.seconds(1.4f); // the next pass finds it, the one after enables the button
    EXPECT_FALSE(rig.reward_button().interactable);
    rig.seconds(0.2f);
    EXPECT_TRUE(rig.reward_button().interactable);
}

TEST(AdMobHangar, TwoRewardedAdsWatchedInTheHangarGiveFiftyBonusRockets) {
    AdsRig rig;
    rig.ready();
    int rockets = DataBase::maxRocket;
    for (int watched = 1; watched <= 2; ++watched) {
        rig.reward_button().on_click.invoke();
        EXPECT_EQ(rig.ads->rewarded_shows(), watched);
        EXPECT_FLOAT_EQ(rig.world.clock().time_scale(), 1);   // the hangar is not paused
        EXPECT_EQ(DataBase::bonusRocket, 25 * (watched - 1)); // paid when the ad says so
        rig.ads->pay_reward();
    }
    EXPECT_EQ(DataBase::bonusRocket, 50);
    EXPECT_EQ(DataBase::maxRocket, rockets); // the mission's stock is not the hangar's
}

TEST(AdMobHangar, AskingWithNoRewardedAdLoadedDoesNothingInTheHangar) {
    AdsRig rig;
    rig.frames(1);
    rig.ads->finish_initialization(true);
    int rockets = DataBase::maxRocket;
    rig.reward_button().on_click.invoke();
    EXPECT_EQ(rig.ads->rewarded_shows(), 0);
    EXPECT_EQ(DataBase::bonusRocket, 0);
    EXPECT_EQ(DataBase::maxRocket, rockets);
}

TEST(AdMobHangar, TheBannerGoesWithDestroyBanerAndLeavingDoesNotBringItBack) {
    AdsRig rig;
    rig.ready();
    ASSERT_EQ(rig.ads->banners().size(), 1u);
    rig.admob().DestroyBaner(); // the hangar's play
    EXPECT_FALSE(rig.ads->banners()[0]->showing());
    EXPECT_FALSE(rig.admob().showing_banner());
    rig.admob().DestroyBaner(); // nothing left to destroy
    rig.load("Level 1");
    rig.load("Menu");
    rig.seconds(2);
    EXPECT_EQ(rig.ads->banners().size(), 1u);
    EXPECT_FALSE(rig.admob().showing_banner());
}

TEST(AdMobHangar, InitialisationFinishedAfterTheMissionStartedMakesNoBannerButRewardsStillPay) {
    AdsRig rig;
    rig.frames(1);
    rig.load("Level 1");
    rig.frames(1);
    rig.ads->finish_initialization(true);
    EXPECT_TRUE(rig.ads->banners().empty());
    int rockets = DataBase::maxRocket;
    rig.ads->pay_reward();
    EXPECT_EQ(DataBase::maxRocket, rockets + 15);
    EXPECT_EQ(DataBase::bonusRocket, 0);
}

TEST(AdMobHangar, AFailedInitialisationRegistersNothing) {
    AdsRig rig;
    rig.frames(1);
    rig.ads->finish_initialization(false, {2, "no fill"});
    rig.ads->set_rewarded_loaded(true);
    rig.ads->pay_reward(); // a reward the game never subscribed to
    rig.seconds(3);
    EXPECT_TRUE(rig.ads->banners().empty());
    EXPECT_EQ(DataBase::bonusRocket, 0);
    EXPECT_FALSE(rig.reward_button().interactable); // the SDK does not say it is initialised
}

// Each visit's scene carries a controller of its own; only the first stays.
TEST(AdMobHangar, MenuAndLevelsInTurnLeaveOneControllerThatStillServesTheHangar) {
    AdsRig rig;
    rig.ready();
    for (const char* scene : {"Level 1", "Menu", "Level 1", "Menu"}) {
        rig.load(scene);
        rig.frames(1);
        EXPECT_EQ(rig.controllers(), 1) << scene;
    }
    EXPECT_EQ(rig.ads->initialize_calls(), 1);
    rig.seconds(1.1f);
    EXPECT_TRUE(rig.reward_button().interactable); // this visit's button
    rig.reward_button().on_click.invoke();
    EXPECT_EQ(rig.ads->rewarded_shows(), 1);
    rig.ads->pay_reward();
    EXPECT_EQ(DataBase::bonusRocket, 25); // one subscription, paid once
}

TEST(AdMobHangar, ALaterControllerInTheSameProcessNeverInitialisesAgain) {
    AdsRig rig;
    rig.ready();
    rig.world.destroy(rig.admob().object());
    rig.load("Level 1"); // the keeper makes a new one
    rig.frames(1);
    EXPECT_EQ(rig.controllers(), 1);
    EXPECT_EQ(rig.ads->initialize_calls(), 1);
}

TEST(AdMobHangar, AGameSceneEnteredWithoutTheHangarFindsAController) {
    AdsRig rig("Level 1");
    rig.frames(1);
    EXPECT_EQ(rig.controllers(), 1);
    ASSERT_NE(rig.mission(), nullptr);
    EXPECT_EQ(rig.mission()->admob.get(), &rig.admob());
    EXPECT_EQ(rig.ads->initialize_calls(), 1);
    rig.ads->finish_initialization(true);
    rig.ads->set_rewarded_loaded(true);
    rig.load("Menu"); // the controller made for the level serves the hangar too
    rig.seconds(2.1f);
    EXPECT_EQ(rig.controllers(), 1);
    EXPECT_TRUE(rig.reward_button().interactable);
}

TEST(AdMobHangar, OfflineTheHangarShowsNoBannerAndKeepsTheButtonOff) {
    AdsRig rig("Menu", Sdk::HouseOffline);
    rig.seconds(6);
    EXPECT_FALSE(rig.house->is_initialized());
    EXPECT_EQ(rig.house->banner(), nullptr);
    EXPECT_FALSE(rig.reward_button().interactable);
    rig.reward_button().on_click.invoke();
    EXPECT_FALSE(rig.house->panel());
}

} // namespace
} // namespace game::testing
