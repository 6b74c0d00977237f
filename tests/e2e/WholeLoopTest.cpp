// A first start played through the whole loop, headless, through the
// player's inputs only: Play in the hangar, the first level flown and won by
// the autopilot, a flight into the portal that opens, the interstitial closed
// by its button, the bonus scene's minute flown by the autopilot and its menu
// button back to the hangar. The saves left on disk hold the progress and the
// stars earned on the way.

#include "app/Autopilot.hpp"
#include "app/Catalogue.hpp"
#include "app/ControlFingers.hpp"
#include "app/LevelStart.hpp"
#include "app/Runtime.hpp"
#include "engine/math/Scalar.hpp"
#include "engine/platform/HouseAdSdk.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/platform/SceneManager.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/SavedKeys.hpp"
#include "game/state/SceneContract.hpp"
#include "tests/e2e/ShippedTypes.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path data_dir = STORMWING_DATA_DIR;
const std::filesystem::path saves_dir = STORMWING_E2E_WORK "/prefs-whole-loop";
constexpr float frame_time = 0.02f;

// What a mission scene showed on its last frame.
struct MissionSeen {
    int kills = 0;
    int score = 0;
    int turned_into_stars = 0; // ScoreMinuse: the part a new aircraft took
    bool aircraft_earned = false;
};

class Loop {
  public:
    explicit Loop(const app::Options& options) : runtime_(options, app::RunMode::Headless) {
        runtime_.load_scene(app::start_level(options, runtime_.resources(), runtime_.saves()));
        note_scene();
    }

    engine::World& world() { return runtime_.world(); }
    std::string scene() { return runtime_.scenes().active_scene(); }
    const std::vector<std::string>& scenes() const { return scenes_; }
    const std::vector<MissionSeen>& missions() const { return missions_; }
    bool interstitial_shown() const { return interstitial_shown_; }
    engine::ScriptedInputSource& script() { return runtime_.script(); }

    // Frames until `done` holds, at most `seconds` of unscaled time; `each`
    // queues the player's input before every frame.
    bool run_until(double seconds, const std::function<bool()>& done,
                   const std::function<void()>& each) {
        for (double t = 0; t < seconds; t += frame_time) {
            if (done()) return true;
            each();
            runtime_.frame(frame_time);
            note_scene();
        }
        return done();
    }

    game::AirplanController* mission() {
        return world().find_object_of_type<game::AirplanController>();
    }

    // Hands off every control between scenes: the fingers of one phase are
    // not the next phase's.
    void lift_fingers() {
        for (int id = app::ControlFingers::stick_finger;
             id < app::ControlFingers::first_button_finger + app::ControlFingers::button_fingers;
             ++id)
            runtime_.script().finger_cancel(id);
    }

  private:
    // After each frame: the scene it ended in and, while a mission runs, what it shows.
    void note_scene() {
        if (auto* ads = world().system<engine::HouseAdSdk>(); ads && ads->panel())
            interstitial_shown_ |=
                ads->panel()->kind == engine::HouseAdSdk::PanelKind::Interstitial;
        std::string now = scene();
        if (scenes_.empty() || scenes_.back() != now) {
            if (!scenes_.empty() && scenes_.back() != game::scene::Menu)
                missions_.push_back(last_mission_);
            last_mission_ = {};
            scenes_.push_back(now);
        }
        if (auto* controller = mission())
            last_mission_ = {controller->kills, controller->Score, controller->ScoreMinuse,
                             controller->NotPlaneShow};
    }

    app::Runtime runtime_;
    std::vector<std::string> scenes_;
    std::vector<MissionSeen> missions_; // one per mission scene left
    MissionSeen last_mission_;
    bool interstitial_shown_ = false;
};

float heading_of(engine::Vec3 v) {
    return std::atan2(v.x, v.z) * engine::rad_to_deg;
}

float wrap_180(float degrees) {
    return std::remainder(degrees, 360.0f);
}

// The stick that turns the nose onto `point`: the heading by the stick's
// side, the climb by its depth.
engine::Vec2 stick_toward(const engine::Transform& plane, engine::Vec3 point) {
    engine::Vec3 to = point - plane.position();
    float across = std::hypot(to.x, to.z);
    float turn = wrap_180(heading_of(to) - heading_of(plane.forward()));
    float pitch_wanted = std::atan2(to.y, across) * engine::rad_to_deg;
    float pitch = std::asin(engine::clamp(plane.forward().y, -1, 1)) * engine::rad_to_deg;
    return {engine::clamp(turn * 0.05f, -1, 1),
            engine::clamp((pitch_wanted - pitch) * 0.12f, -0.6f, 0.6f)};
}

bool accomplished(game::AirplanController* mission) {
    return mission && mission->outcome == game::AirplanController::Outcome::accomplished;
}

// A fresh finger taps the control `find` gives until the scene is `next`.
bool tap_until(Loop& loop, const std::function<const engine::Object*()>& find,
               const std::string& next) {
    loop.lift_fingers();
    app::ControlFingers hand(loop.script());
    bool reached = loop.run_until(
        20, [&] { return loop.scene() == next; }, [&] { hand.tap(loop.world(), {find()}); });
    hand.tap(loop.world(), {}); // up, if it was down
    return reached;
}

const engine::Object* named(Loop& loop, const char* path) {
    return loop.world().find(path);
}

// The bonus scene's accomplished panel's button back to the hangar.
const engine::Object* menu_button(Loop& loop) {
    game::AirplanController* mission = loop.mission();
    if (!mission || !mission->missionAccomplished) return nullptr;
    engine::Transform* button = mission->missionAccomplished->transform().find("Menu");
    return button ? &button->object() : nullptr;
}

// The autopilot flies this scene's mission until it is accomplished.
bool win(Loop& loop, double seconds) {
    loop.lift_fingers();
    app::Autopilot autopilot(loop.script());
    return loop.run_until(
        seconds, [&] { return accomplished(loop.mission()); },
        [&] { autopilot.before_frame(loop.world()); });
}

// Flies through the ring of `portal` until an advertisement shows or
// "Galaxy" loads: first to a point well out on the ring's axis, on the
// aircraft's side (homing on the ring itself circles it once close), then
// along the axis through it.
bool fly_into(Loop& loop, const engine::Transform& portal) {
    constexpr float run_in = 300, reached = 100;
    loop.lift_fingers();
    app::ControlFingers pilot(loop.script());
    auto* ads = loop.world().system<engine::HouseAdSdk>();
    bool lined_up = false;
    return loop.run_until(
        120, [&] { return (ads && ads->panel()) || loop.scene() == game::scene::Galaxy; },
        [&] {
            engine::Object* player = loop.world().find_with_tag(game::tag::Player);
            if (!player) return;
            engine::Vec3 at = player->transform().position();
            engine::Vec3 axis = portal.forward();
            float side = engine::dot(at - portal.position(), axis) < 0 ? -1.0f : 1.0f;
            engine::Vec3 start = portal.position() + axis * (side * run_in);
            lined_up = lined_up || engine::distance(at, start) < reached;
            engine::Vec3 aim = lined_up ? portal.position() : start;
            pilot.set_stick(loop.world(), stick_toward(player->transform(), aim));
        });
}

TEST(WholeLoop, HangarLevelPortalInterstitialGalaxyAndBackKeepWhatWasEarned) {
    e2e::register_shipped_types(data_dir);
    std::filesystem::remove_all(saves_dir);
    app::Options options; // no mission asked for: the hangar opens, as on a first start
    options.data_dir = data_dir.string();
    options.prefs_dir = saves_dir.string();
    options.seed = 1; // the fight follows the random draws: the same loop each run
    nlohmann::ordered_json line;
    int stars_at_start = 0;
    std::vector<MissionSeen> missions;
    {
        Loop loop(options);
        ASSERT_EQ(loop.scene(), game::scene::Menu);
        ASSERT_TRUE(tap_until(
            loop, [&] { return named(loop, "HUD/PlayButton"); }, game::scene::Level1));
        stars_at_start =
            loop.world().system<engine::PreferenceStore>()->get_int(game::saved::GeneralScore);
        ASSERT_TRUE(win(loop, 400)) << "the first level is not won";
        engine::Object* portal = loop.world().find(game::name::Portal);
        ASSERT_TRUE(portal && portal->active_in_hierarchy());
        ASSERT_TRUE(fly_into(loop, portal->transform())) << "the portal is not reached";
        ASSERT_TRUE(tap_until(
            loop, [&] { return named(loop, "House ads/Panel/Card/Close"); }, game::scene::Galaxy));
        ASSERT_TRUE(win(loop, 90)) << "the bonus minute did not end accomplished";
        ASSERT_TRUE(tap_until(
            loop, [&] { return menu_button(loop); }, game::scene::Menu));

        EXPECT_EQ(loop.scenes(),
                  (std::vector<std::string>{game::scene::Menu, game::scene::Level1,
                                            game::scene::Galaxy, game::scene::Menu}));
        EXPECT_TRUE(loop.interstitial_shown());
        missions = loop.missions();
        line["scenes"] = loop.scenes();
        line["sim_seconds"] = loop.world().clock().unscaled_time_precise();
    }
    ASSERT_EQ(missions.size(), 2u);
    const MissionSeen& level = missions[0];
    const MissionSeen& bonus = missions[1];
    for (const MissionSeen& m : missions)
        line["missions"].push_back({{"kills", m.kills},
                                    {"score", m.score},
                                    {"turned_into_stars", m.turned_into_stars},
                                    {"aircraft_earned", m.aircraft_earned}});
    // What the game left on disk: the next level open; the aircraft next in
    // the catalogue owned if a score paid for it, once (the part of the
    // score it took is what its price came from); the bonus scene's score,
    // less that part, added once at its end. A level's own score buys only
    // the aircraft.
    engine::PreferenceStore saves(saves_dir);
    line["saves"] = saves.values();
    std::cout << line.dump() << '\n';
    EXPECT_EQ(saves.get_int(game::saved::Level), 2);
    ASSERT_GT(bonus.score, 0) << "no stars earned in the bonus scene: the sum shows nothing";
    EXPECT_FALSE(level.aircraft_earned && bonus.aircraft_earned) << "sold twice";
    EXPECT_EQ(saves.get_int(game::saved::plane(1)),
              level.aircraft_earned || bonus.aircraft_earned ? 1 : 0);
    auto catalogue = app::read_catalogue(app::catalogue_file(data_dir));
    ASSERT_TRUE(catalogue && catalogue->size() > 1);
    int price = (*catalogue)[1].price;
    int expected = stars_at_start;
    for (const MissionSeen& m : missions)
        expected += m.aircraft_earned ? m.turned_into_stars - price : 0;
    expected += bonus.score - bonus.turned_into_stars;
    EXPECT_EQ(saves.get_int(game::saved::GeneralScore), expected);
}

} // namespace
