/*
 * Checks two ad SDK implementations: HouseAdSdk, which runs on world frames, and ScriptedAdSdk,
 * which the test drives by hand. The HouseAdTest fixture puts the SDK into a World and turns its
 * callbacks into strings in one event list, so a test can check both which callbacks came and in
 * what order. Time moves when a test runs frames of 0.1 s, so each limit is probed from both
 * sides: one frame short of it, then the frame that reaches it. Ads have to be initialised, then
 * loaded, before a show opens a panel; closing a panel starts the next load.
 */
#include "engine/platform/HouseAdSdk.hpp"
#include "engine/platform/NetworkStatus.hpp"
#include "engine/platform/ScriptedAdSdk.hpp"
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float frame = 0.1f;

// The timing values are seconds: 3 to load, 5 until an interstitial may be closed, 15 until a
// rewarded ad pays. The world is declared before the reference to the system it owns, because
// members are initialised in declaration order.
struct HouseAdTest : ::testing::Test {
    World world;
    HouseAdSdk& ads = world.add_system<HouseAdSdk>(std::vector<std::string>{"Plane A", "Plane B"},
                                                   HouseAdSdk::Timing{3, 5, 15});
    std::vector<std::string> events;

    HouseAdTest() {
        ads.on_initialized(
            [this](bool ok, const AdError&) { events.push_back(ok ? "ready" : "failed"); });
        ads.on_reward_paid([this] { events.push_back("reward"); });
        ads.on_interstitial_closed([this] { events.push_back("closed"); });
        ads.on_rewarded_closed([this] { events.push_back("rewarded closed"); });
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame. Plain truncation could lose a frame when a
        // quotient such as 2.9 / 0.1 lands just below 29.
        for (int frames = static_cast<int>(seconds / frame + 0.5f); frames > 0; --frames)
            world.frame(frame);
    }
    void initialize() {
        // One frame is enough for the result to arrive, so after this call the event list holds
        // "ready" or "failed" and the load time starts from here.
        ads.initialize();
        run(frame);
    }
};

TEST_F(HouseAdTest, InitialisationReportsOnTheNextFrameAndAdsLoadAFewSecondsLater) {
    ads.initialize();
    EXPECT_TRUE(events.empty()); // never from inside the call
    EXPECT_FALSE(ads.is_initialized());
    run(frame);
    EXPECT_EQ(events, std::vector<std::string>{"ready"});
    EXPECT_TRUE(ads.is_initialized());
    // These 29 frames stop one short of the 3 s load time, and the single frame after them
    // completes it.
    run(2.9f);
    EXPECT_FALSE(ads.is_interstitial_loaded());
    EXPECT_FALSE(ads.is_rewarded_loaded());
    run(0.1f);
    EXPECT_TRUE(ads.is_interstitial_loaded());
    EXPECT_TRUE(ads.is_rewarded_loaded());
}

TEST_F(HouseAdTest, InterstitialClosesOnlyAfterItsCountdownAndLoadsAgain) {
    initialize();
    ads.show_interstitial(); // not loaded yet: nothing
    EXPECT_FALSE(ads.panel());
    run(3);
    world.clock().set_time_scale(0); // the game pauses under the panel; the countdown does not
    ads.show_interstitial();
    ASSERT_TRUE(ads.panel());
    EXPECT_EQ(ads.panel()->kind, HouseAdSdk::PanelKind::Interstitial);
    EXPECT_EQ(ads.panel()->promotion, "Plane A");
    EXPECT_FALSE(ads.is_interstitial_loaded());
    // A refused close returns false and leaves the panel open, so the countdown goes on.
    EXPECT_FALSE(ads.close());
    // 49 frames leave the 5 s countdown one frame short; the 50th makes the panel closable.
    run(4.9f);
    EXPECT_FALSE(ads.panel()->can_close());
    run(0.1f);
    EXPECT_TRUE(ads.panel()->can_close());
    EXPECT_TRUE(ads.close());
    EXPECT_FALSE(ads.panel());
    EXPECT_EQ(events, (std::vector<std::string>{"ready", "closed"}));
    // The time scale is still 0 here, so this also shows that loading, like the countdown, runs on
    // unscaled time. The 3 s count from the close, not from the show.
    run(2.9f);
    EXPECT_FALSE(ads.is_interstitial_loaded());
    run(0.1f);
    EXPECT_TRUE(ads.is_interstitial_loaded());
    ads.show_interstitial();
    // The second panel takes the next name in the list given to the constructor.
    EXPECT_EQ(ads.panel()->promotion, "Plane B");
}

TEST_F(HouseAdTest, RewardedPaysOnceWhenItsCountdownCompletesAndNotWhenClosedEarly) {
    initialize();
    run(3);
    ads.show_rewarded();
    ASSERT_TRUE(ads.panel());
    // A rewarded panel can be closed from its first moment, unlike an interstitial; what its
    // countdown guards is the reward.
    EXPECT_TRUE(ads.panel()->can_close());
    ads.show_interstitial(); // one panel at a time
    EXPECT_EQ(ads.panel()->kind, HouseAdSdk::PanelKind::Rewarded);
    run(14.9f);
    EXPECT_EQ(events.size(), 1u);
    run(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"ready", "reward"}));
    // Leaving the panel open past the 15 s must not pay again, so the list stays at "ready" and
    // "reward".
    run(5);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(ads.close());
    EXPECT_EQ(events.back(), "rewarded closed");

    run(3);
    ASSERT_TRUE(ads.is_rewarded_loaded());
    ads.show_rewarded();
    // Closed after 10 of the 15 s. The further 10 s below pass the moment the reward would have
    // come, which shows that closing cancels it.
    run(10);
    EXPECT_TRUE(ads.close());
    run(10);
    EXPECT_EQ(events.size(), 4u); // closed early: no reward
    EXPECT_EQ(events.back(), "rewarded closed");
}

TEST_F(HouseAdTest, BannerShowsFromLoadUntilDestroyed) {
    initialize();
    auto banner = ads.create_banner(BannerSize::Standard, BannerPosition::TopCentre);
    EXPECT_EQ(ads.banner(), nullptr);
    // No 3 s wait is needed: a banner shows as soon as it is loaded, while creating it shows
    // nothing.
    ads.load_banner(*banner);
    EXPECT_EQ(ads.banner(), banner);
    ads.destroy_banner(*banner);
    EXPECT_EQ(ads.banner(), nullptr);
}

TEST_F(HouseAdTest, AnInterstitialThatCannotShowReportsItsFailureInTheNextFrame) {
    int failures = 0;
    ads.on_interstitial_failed([&] { ++failures; });
    initialize();
    ads.show_interstitial(); // nothing loaded yet
    EXPECT_EQ(failures, 0);  // never from inside the call
    run(frame);
    EXPECT_EQ(failures, 1);
    run(3);
    ads.show_rewarded();
    ads.show_interstitial(); // one panel at a time
    run(frame);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(ads.panel()->kind, HouseAdSdk::PanelKind::Rewarded);
    // Ten more frames prove that each refused show is reported once and not on every frame.
    run(1);
    EXPECT_EQ(failures, 2);
}

TEST_F(HouseAdTest, WithoutNetworkInitialisationFailsAndNothingLoads) {
    // The network system is added after the SDK and still counts. The tests that add none
    // initialise as if online.
    auto& network = world.add_system<NetworkStatus>(false);
    initialize();
    EXPECT_EQ(events, std::vector<std::string>{"failed"});
    EXPECT_FALSE(ads.is_initialized());
    run(10);
    EXPECT_FALSE(ads.is_interstitial_loaded() || ads.is_rewarded_loaded());
    network.set_reachable(true);
    run(10);
    EXPECT_EQ(events.size(), 1u); // a failed initialisation is not retried by itself
    EXPECT_FALSE(ads.is_rewarded_loaded());
}

TEST_F(HouseAdTest, LoadingWaitsWhileTheNetworkIsAway) {
    auto& network = world.add_system<NetworkStatus>(true);
    initialize();
    run(1);
    network.set_reachable(false);
    run(5);
    EXPECT_FALSE(ads.is_rewarded_loaded());
    network.set_reachable(true);
    // The load had 1 s behind it when the network went. The 5 s offline add nothing and erase
    // nothing, so 1 + 1.9 = 2.9 s is still short, and the next 0.1 s completes the 3 s.
    run(1.9f);
    EXPECT_FALSE(ads.is_rewarded_loaded());
    run(0.1f);
    EXPECT_TRUE(ads.is_rewarded_loaded() && ads.is_interstitial_loaded());
}

TEST(ScriptedAdSdk, DoesWhatTheTestSaysAndRecordsWhatWasAsked) {
    ScriptedAdSdk ads;
    std::vector<bool> results;
    int rewards = 0, closes = 0, failures = 0;
    ads.on_initialized([&](bool ok, const AdError&) { results.push_back(ok); });
    ads.on_reward_paid([&] { ++rewards; });
    ads.on_interstitial_closed([&] { ++closes; });
    ads.on_interstitial_failed([&] { ++failures; });
    ads.set_configuration(AdConfiguration{true});
    ads.initialize();
    EXPECT_TRUE(results.empty());
    // Here callbacks run inside the call that triggers them, with no world or frame involved. A
    // failed result may be followed by a successful one, and both are recorded in order.
    ads.finish_initialization(false, AdError{3, "no fill"});
    EXPECT_FALSE(ads.is_initialized());
    ads.finish_initialization(true);
    EXPECT_TRUE(ads.is_initialized());
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(ads.initialize_calls(), 1);
    ASSERT_TRUE(ads.configuration());
    EXPECT_TRUE(ads.configuration()->privacy_dialog);

    EXPECT_FALSE(ads.is_rewarded_loaded());
    ads.set_rewarded_loaded(true);
    ads.set_interstitial_loaded(true);
    EXPECT_TRUE(ads.is_rewarded_loaded() && ads.is_interstitial_loaded());
    ads.show_rewarded();
    ads.show_interstitial();
    ads.pay_reward();
    ads.close_interstitial();
    ads.fail_interstitial();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(ads.rewarded_shows(), 1);
    EXPECT_EQ(ads.interstitial_shows(), 1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 1);

    auto banner = ads.create_banner(BannerSize::Standard, BannerPosition::TopCentre);
    ads.load_banner(*banner);
    EXPECT_TRUE(banner->showing());
    ads.destroy_banner(*banner);
    EXPECT_FALSE(banner->showing());
    // Destroying a banner ends its showing but keeps it in the record, so a test can still count
    // what was created.
    EXPECT_EQ(ads.banners().size(), 1u);
}

} // namespace
