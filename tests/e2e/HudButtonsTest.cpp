// The HUD's weapon, view and afterburner buttons pressed by a finger, as the
// desktop keys and the autopilot press them: each reaches its operation, in
// "Level 1" and in a scene that places the same HUD.

#include "app/HudButtons.hpp"
#include "app/ControlFingers.hpp"
#include "app/LevelStart.hpp"
#include "app/Runtime.hpp"
#include "game/aircraft/Aeroplan.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/SceneContract.hpp"
#include "tests/e2e/ShippedTypes.hpp"

#include <gtest/gtest.h>

namespace {

const std::filesystem::path data_dir = STORMWING_DATA_DIR;

struct PlayedScene {
    explicit PlayedScene(const char* scene = nullptr, int level = 2) {
        e2e::register_shipped_types(data_dir);
        if (scene) options.scene = scene;
        options.level = level;
        options.progress = level;
        options.seed = 1;
        options.data_dir = data_dir.string();
        runtime.emplace(options, app::RunMode::Headless);
        runtime->load_scene(app::start_level(options, runtime->resources(), runtime->saves()));
        fingers.emplace(runtime->script());
        frames(30); // the aircraft is the mission's 0.5 s after the spawn
        mission = runtime->world().find_object_of_type<game::AirplanController>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime->frame(0.02f);
    }
    // Holds the button down for `held` frames, then lets go for one.
    void press(app::HudButton which, int held) {
        int slot = static_cast<int>(which);
        const engine::Object* button = buttons.shown(runtime->world(), which);
        ASSERT_NE(button, nullptr);
        for (int i = 0; i < held; ++i) {
            fingers->press(runtime->world(), slot, button, true);
            frames(1);
        }
        fingers->press(runtime->world(), slot, button, false);
        frames(1);
    }

    app::Options options;
    std::optional<app::Runtime> runtime;
    std::optional<app::ControlFingers> fingers;
    app::HudButtons buttons;
    game::AirplanController* mission = nullptr;
};

TEST(HudButtons, GunRocketRearViewAndAfterburnerReachTheirOperations) {
    PlayedScene level;
    ASSERT_NE(level.mission, nullptr);
    ASSERT_TRUE(level.mission->aeroplan);
    game::Aeroplan& plane = *level.mission->aeroplan;

    int gun = static_cast<int>(app::HudButton::Gun);
    level.fingers->press(level.runtime->world(), gun,
                         level.buttons.shown(level.runtime->world(), app::HudButton::Gun), true);
    level.frames(2);
    EXPECT_TRUE(plane.firePulemet);
    level.fingers->press(level.runtime->world(), gun, nullptr, false);
    level.frames(1);
    EXPECT_FALSE(plane.firePulemet);

    int rockets = game::DataBase::maxRocket;
    ASSERT_GT(rockets, 0);
    level.press(app::HudButton::Rocket, 1);
    EXPECT_EQ(game::DataBase::maxRocket, rockets - 1);
    EXPECT_EQ(level.mission->RocketActiveCount, 1);

    int rear = static_cast<int>(app::HudButton::RearView);
    level.fingers->press(level.runtime->world(), rear,
                         level.buttons.shown(level.runtime->world(), app::HudButton::RearView),
                         true);
    level.frames(1);
    EXPECT_TRUE(level.mission->Cam180);
    level.fingers->press(level.runtime->world(), rear, nullptr, false);
    level.frames(1);
    EXPECT_FALSE(level.mission->Cam180);

    level.press(app::HudButton::Afterburner, 1);
    EXPECT_TRUE(level.mission->forsageValue);
    EXPECT_TRUE(plane.forsageBool);
}

// The HUD comes from the mission controller's template: its buttons call the
// scene's own controller, not the template's.
TEST(HudButtons, TheRocketButtonFiresInLevel2) {
    PlayedScene level(game::scene::Level2, 15);
    ASSERT_NE(level.mission, nullptr);
    int rockets = game::DataBase::maxRocket;
    ASSERT_GT(rockets, 0);
    level.press(app::HudButton::Rocket, 1);
    EXPECT_EQ(game::DataBase::maxRocket, rockets - 1);
    EXPECT_EQ(level.mission->RocketActiveCount, 1);
    level.press(app::HudButton::Afterburner, 1);
    EXPECT_TRUE(level.mission->forsageValue);
}

} // namespace
