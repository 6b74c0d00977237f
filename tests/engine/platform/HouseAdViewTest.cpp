/*
 * Drives the house ad view from end to end: scripted finger touches go through the input and UI
 * systems to the panel's widgets, and the widgets are read back by their path in the world. AdRig
 * builds the whole arrangement, and a button behind the ads counts the taps that reach the game.
 * The SDK holds the state, such as the open panel, its countdown and the banner, and the view
 * shows it after a frame has run, so tests run at least one frame between a show call and looking
 * at widgets. Taps also use up frames, and the countdown arithmetic in the tests includes them.
 */
#include "engine/platform/HouseAdView.hpp"

#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInputSource.hpp"
#include "engine/platform/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteRecipes.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiSystem.hpp"
#include "tests/engine/data/TestComponents.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float frame = 0.1f;
// Paths name objects from the root downwards, in the form World::find takes.
constexpr const char* panel = "House ads/Panel";
constexpr const char* card = "House ads/Panel/Card";

// Input, UI and house ads (loaded 1 s after initialisation), the view, and a
// game button filling the screen under it.
struct AdRig {
    World world;
    // Shared between the rig, which feeds it touches, and the input system, which reads them. It
    // must be declared before input, whose initialiser uses it.
    std::shared_ptr<ScriptedInputSource> script = std::make_shared<ScriptedInputSource>();
    Input& input = world.add_system<Input>(world.clock(), script);
    UiSystem& ui = world.add_system<UiSystem>();
    // Bound in the constructor's initialiser list because the names it needs arrive as an
    // argument.
    HouseAdSdk& ads;
    std::vector<std::string> events;
    int game_clicks = 0;

    AdRig(std::vector<std::string> names, std::vector<AdPromotion> promotions,
          Vec2 screen = {1280, 720})
        : ads(world.add_system<HouseAdSdk>(std::move(names), HouseAdSdk::Timing{1, 5, 15})) {
        script->set_screen_size(screen);
        Object& hud = make_canvas(world, "HUD");
        // At 4000 units a side, centred, the button reaches past the edges of both screen sizes
        // used here, so a tap anywhere that gets through the ads is counted.
        make_button(hud.transform(), "Game", "", {{0.5f, 0.5f}, {0, 0}, {4000, 4000}})
            .on_click.add_listener([this] { ++game_clicks; });
        make_house_ad_view(world, std::move(promotions));
        ads.on_reward_paid([this] { events.push_back("reward"); });
        ads.on_interstitial_closed([this] { events.push_back("closed"); });
        ads.initialize();
        // Eleven frames: one for the initialisation result and ten for the 1 s load. Both ad kinds
        // are ready when the constructor returns.
        run(1.1f);
    }

    void run(float seconds) {
        for (int frames = static_cast<int>(seconds / frame + 0.5f); frames > 0; --frames)
            world.frame(frame);
    }
    // Down in one frame, up in the next: 0.2 s pass.
    void tap(Vec2 at) {
        script->finger_down(0, at);
        run(frame);
        script->finger_up(0, at);
        run(frame);
    }
    // A widget counts as shown when the world finds it by its path, so these tests rely on hidden
    // widgets not being found.
    bool shown(const std::string& path) const { return world.find(path) != nullptr; }
    std::string text(const std::string& path) const {
        Object* object = world.find(path);
        // The marker text makes a comparison with a hidden widget fail readably instead of
        // dereferencing null.
        return object ? object->get_component<Text>()->text : "(hidden)";
    }
    // The centre of a widget on screen.
    Vec2 centre(const std::string& path) const {
        RectTransform& rect = *world.find(path)->get_component<RectTransform>();
        // The rectangle is relative to the pivot and unscaled, so its middle is scaled before
        // being added to the pivot's position. With a 100 by 100 widget whose pivot is its top
        // right corner, min is (-100, -100) and the middle (-50, -50); at scale 1.5 the centre
        // lies 75 left of and below the pivot. The x scale serves both axes, which assumes uniform
        // scaling. The widget must be shown, as the result of find is used unchecked.
        RectTransform::Rect local = rect.rect();
        Vec3 pivot = rect.transform().position();
        float scale = rect.transform().lossy_scale().x;
        return Vec2{pivot.x, pivot.y} + (local.min + local.size * 0.5f) * scale;
    }
    // Call it only while the close button is shown, since centre needs to find it.
    void tap_close() { tap(centre(std::string(card) + "/Close")); }
};

struct HouseAdViewTest : ::testing::Test {
    // Plane B has no picture, so the second panel of a test covers that case.
    AdRig rig{{"Plane A", "Plane B"},
              {{"Plane A", "Light and quick", recipe_sprite("star")}, {"Plane B", "Heavy", {}}}};
};

} // namespace

TEST_F(HouseAdViewTest, InterstitialShowsItsPromotionAndOnlyClosesAfterItsCountdown) {
    rig.world.clock().set_time_scale(0); // the game pauses under an interstitial
    rig.ads.show_interstitial();
    rig.run(frame);
    ASSERT_TRUE(rig.shown(panel));
    EXPECT_EQ(rig.text(std::string(card) + "/Header"), "ADVERTISEMENT");
    EXPECT_EQ(rig.text(std::string(card) + "/Title"), "Plane A");
    EXPECT_EQ(rig.text(std::string(card) + "/Subtitle"), "Light and quick");
    EXPECT_TRUE(rig.shown(std::string(card) + "/Picture"));
    EXPECT_EQ(rig.text(std::string(card) + "/Countdown/Seconds"), "5");
    EXPECT_FALSE(rig.shown(std::string(card) + "/Close"));

    // Taps anywhere, the close button's corner included, reach neither the panel nor the game.
    for (Vec2 at : {Vec2{640, 360}, Vec2{1036, 596}, Vec2{40, 40}})
        rig.tap(at);
    EXPECT_TRUE(rig.shown(panel));
    EXPECT_EQ(rig.game_clicks, 0);
    EXPECT_TRUE(rig.events.empty());

    // One frame and three taps of 0.2 s have used 0.7 s; 4.2 more make 4.9. The remaining 0.1 s
    // still reads "1" because the label rounds up, and the next frame brings the close button.
    rig.run(4.2f);
    EXPECT_EQ(rig.text(std::string(card) + "/Countdown/Seconds"), "1");
    EXPECT_FALSE(rig.shown(std::string(card) + "/Close"));
    rig.run(frame);
    EXPECT_FALSE(rig.shown(std::string(card) + "/Countdown"));
    ASSERT_TRUE(rig.shown(std::string(card) + "/Close"));
    rig.tap_close();
    EXPECT_FALSE(rig.shown(panel));
    EXPECT_EQ(rig.events, std::vector<std::string>{"closed"});
    EXPECT_EQ(rig.game_clicks, 0);

    rig.tap({640, 360}); // the panel is gone: the game has its screen back
    EXPECT_EQ(rig.game_clicks, 1);
}

TEST_F(HouseAdViewTest, CountdownRunsOnUnscaledTimeWhateverTheTimeScale) {
    for (float scale : {0.0f, 0.01f, 1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        // A new rig for each scale gives each countdown a fresh start at the first panel.
        AdRig fresh{{"Plane A"}, {}};
        fresh.world.clock().set_time_scale(scale);
        fresh.ads.show_interstitial();
        const std::string seconds = std::string(card) + "/Countdown/Seconds";
        const std::string ring = std::string(card) + "/Countdown/Ring";
        fresh.run(frame);
        EXPECT_EQ(fresh.text(seconds), "5");
        float full = fresh.world.find(ring)->get_component<Image>()->fill_amount();
        // The label rounds up what is left of 5 s: 4.9 reads "5", after this second 3.9 reads "4",
        // and two seconds later 1.9 reads "2".
        fresh.run(1);
        EXPECT_EQ(fresh.text(seconds), "4");
        fresh.run(2);
        EXPECT_EQ(fresh.text(seconds), "2");
        EXPECT_LT(fresh.world.find(ring)->get_component<Image>()->fill_amount(), full);
    }
}

TEST_F(HouseAdViewTest, RewardedPaysOnlyWhenItsCountdownEndsAndClosingEarlyPaysNothing) {
    rig.ads.show_rewarded();
    rig.run(frame);
    ASSERT_TRUE(rig.shown(std::string(card) + "/Close")); // giving up is always allowed
    EXPECT_EQ(rig.text(std::string(card) + "/Header"), "WATCH TO THE END FOR A REWARD");
    EXPECT_EQ(rig.text(std::string(card) + "/Countdown/Seconds"), "15");
    // With the frame already run this makes 14.9 s, one frame short of the reward.
    rig.run(14.8f);
    EXPECT_TRUE(rig.events.empty());
    rig.run(frame);
    EXPECT_EQ(rig.events, std::vector<std::string>{"reward"});
    EXPECT_EQ(rig.text(std::string(card) + "/Header"), "REWARD EARNED");
    EXPECT_FALSE(rig.shown(std::string(card) + "/Countdown"));
    rig.tap_close();
    EXPECT_FALSE(rig.shown(panel));
    EXPECT_EQ(rig.events, std::vector<std::string>{"reward"}); // no interstitial-closed event

    // The next rewarded ad loads in the 1 s after the close.
    rig.run(1);
    ASSERT_TRUE(rig.ads.is_rewarded_loaded());
    rig.ads.show_rewarded();
    rig.run(frame);
    EXPECT_EQ(rig.text(std::string(card) + "/Title"), "Plane B");
    EXPECT_FALSE(rig.shown(std::string(card) + "/Picture")); // this one has none
    // Gives up after 5.1 of the 15 s; the 20 s run after closing would reveal a reward that was
    // merely late.
    rig.run(5);
    rig.tap_close();
    EXPECT_FALSE(rig.shown(panel));
    rig.run(20);
    EXPECT_EQ(rig.events, std::vector<std::string>{"reward"});
    EXPECT_EQ(rig.game_clicks, 0);
}

TEST_F(HouseAdViewTest, ANewPanelStartsItsCountdownAfresh) {
    rig.ads.show_interstitial();
    // 51 frames, one more than the countdown needs, so the close button is there to tap.
    rig.run(5.1f);
    rig.tap_close();
    rig.run(1);
    rig.ads.show_interstitial();
    rig.run(frame);
    EXPECT_EQ(rig.text(std::string(card) + "/Title"), "Plane B");
    EXPECT_EQ(rig.text(std::string(card) + "/Countdown/Seconds"), "5");
    // A tenth of a second has already been counted, yet the ring is expected to be full. A plain
    // remaining/total fraction would give 4.9 / 5 = 0.98 and fail.
    EXPECT_FLOAT_EQ(rig.world.find(std::string(card) + "/Countdown/Ring")
                        ->get_component<Image>()
                        ->fill_amount(),
                    1);
}

TEST(HouseAdView, BannerSitsAtTheTopCentreWhileTheSdkShowsOne) {
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{2340, 1080}}) {
        SCOPED_TRACE(screen.x);
        AdRig rig{{"Plane A"}, {{"Plane A", "Fly it now", {}}}, screen};
        EXPECT_FALSE(rig.shown("House ads/Banner"));
        auto banner = rig.ads.create_banner(BannerSize::Standard, BannerPosition::TopCentre);
        rig.ads.load_banner(*banner);
        rig.run(frame);
        ASSERT_TRUE(rig.shown("House ads/Banner"));
        EXPECT_EQ(rig.text("House ads/Banner/Title"), "Plane A");
        Vec2 centre = rig.centre("House ads/Banner");
        // The canvas scales with screen height, 720 being scale 1. On the 2340 by 1080 screen the
        // scale is 1.5, so the banner's centre is expected at x = 1170 and y = 1080 - 56 * 1.5 =
        // 996.
        float scale = screen.y / 720;
        EXPECT_NEAR(centre.x, screen.x / 2, 0.5f);
        EXPECT_NEAR(centre.y, screen.y - (6 + 50) * scale, 0.5f);
        rig.tap(centre); // a house banner eats its taps
        EXPECT_EQ(rig.game_clicks, 0);
        rig.ads.destroy_banner(*banner);
        rig.run(frame);
        EXPECT_FALSE(rig.shown("House ads/Banner"));
    }
}

TEST(HouseAdView, AnUnknownPromotionShowsItsBareName) {
    AdRig rig{{"Mystery"}, {{"Plane A", "Light and quick", recipe_sprite("star")}}};
    rig.ads.show_interstitial();
    rig.run(frame);
    EXPECT_EQ(rig.text(std::string(card) + "/Title"), "Mystery");
    // An empty string, not "(hidden)": the subtitle widget stays in place with no text, whereas
    // the picture is removed from view.
    EXPECT_EQ(rig.text(std::string(card) + "/Subtitle"), "");
    EXPECT_FALSE(rig.shown(std::string(card) + "/Picture"));
}

TEST(HouseAdView, WithoutAHouseAdSdkNothingShows) {
    World world;
    world.add_system<UiSystem>();
    make_house_ad_view(world, {});
    world.frame(frame);
    // The root is created even without an SDK; just the panel and the banner stay away.
    EXPECT_TRUE(world.find("House ads"));
    EXPECT_FALSE(world.find(panel));
    EXPECT_FALSE(world.find("House ads/Banner"));
}

TEST(HouseAdView, StaysAcrossSceneLoads) {
    test_data::register_test_types();
    Resources resources{STORMWING_DATA_FIXTURES};
    World world;
    auto& scenes = world.add_system<SceneManager>(world, resources);
    scenes.load_now("Test");
    // The view is made after the first scene, so the next load would replace it like any other
    // object. The test itself never asks for it to be kept, so that is up to make_house_ad_view.
    make_house_ad_view(world, {});
    scenes.load("Other");
    world.frame(frame);
    EXPECT_EQ(scenes.active_scene(), "Other");
    EXPECT_TRUE(world.find("House ads"));
}
