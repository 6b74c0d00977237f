// The UFO bases' defences as the shipped scenes place them, flown live:
// "Level 3"'s ground radars near the hidden base see the player and fire on
// it, and "Level 4"'s boss UFO joins its carriers from level 43 on.

#include "app/LevelStart.hpp"
#include "app/Runtime.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/World.hpp"
#include "game/base/NLO.hpp"
#include "game/combat/Bullet.hpp"
#include "game/combat/Enemi.hpp"
#include "game/combat/EnemiRadar.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/SceneContract.hpp"
#include "tests/e2e/ShippedTypes.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path data_dir = STORMWING_DATA_DIR;

// A mission of `scene` at `level`, loaded as the game starts it.
class Mission {
  public:
    Mission(const char* scene, int level)
        : runtime_(options(scene, level), app::RunMode::Headless) {
        runtime_.load_scene(
            app::start_level(options(scene, level), runtime_.resources(), runtime_.saves()));
    }

    engine::World& world() { return runtime_.world(); }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 50); ++i)
            runtime_.frame(0.02f);
    }
    game::AirplanController& mission() {
        return *world().find_object_of_type<game::AirplanController>();
    }

  private:
    static app::Options options(const char* scene, int level) {
        e2e::register_shipped_types(data_dir);
        app::Options o;
        o.scene = scene;
        o.level = level;
        o.progress = level;
        o.seed = 3;
        o.data_dir = data_dir.string();
        return o;
    }

    app::Runtime runtime_;
};

// The radars on the ground, not the fighters' own.
std::vector<game::EnemiRadar*> ground_radars(const engine::World& world) {
    std::vector<game::EnemiRadar*> found;
    for (game::EnemiRadar* radar : world.find_objects_of_type<game::EnemiRadar>())
        if (!radar->object().get_component_in_parent<game::Enemi>()) found.push_back(radar);
    return found;
}

std::vector<game::Bullet*> enemy_bullets(const engine::World& world) {
    std::vector<game::Bullet*> found;
    for (game::Bullet* bullet : world.find_objects_of_type<game::Bullet>())
        if (!bullet->Air) found.push_back(bullet);
    return found;
}

TEST(Level3Radars, StandOnTheGroundAroundTheHiddenBase) {
    Mission level(game::scene::Level3, 26);
    engine::Object* base = level.world().find(game::name::SarBaza);
    ASSERT_NE(base, nullptr);
    std::vector<game::EnemiRadar*> radars = ground_radars(level.world());
    ASSERT_GE(radars.size(), 3u);
    for (game::EnemiRadar* radar : radars) {
        engine::Transform& station = *radar->transform().parent();
        SCOPED_TRACE(station.object().name());
        EXPECT_TRUE(radar->object().compare_tag(game::tag::Radar)) << "aircraft fly through it";
        engine::Vec3 foot = station.position();
        EXPECT_LT(engine::distance(foot, base->transform().position()), 320);
        // Beside the mast, the ground is at its foot.
        auto ground = engine::PhysicsWorld::of(level.world())
                          .ray_cast(foot + engine::Vec3{4, 20, 0}, {0, -1, 0}, 40);
        ASSERT_TRUE(ground.has_value());
        EXPECT_NEAR(ground->point.y, foot.y, 1.5);
    }
}

// The player flown into a radar's volume and out again: the alarm rises and
// falls with it, and the dish's gun fires at the aircraft in between.
TEST(Level3Radars, FireOnThePlayerInsideAndFallSilentWhenItLeaves) {
    Mission level(game::scene::Level3, 26);
    level.seconds(0.1f);
    engine::Object* player = level.world().find_with_tag(game::tag::Player);
    ASSERT_NE(player, nullptr);
    std::vector<game::EnemiRadar*> radars = ground_radars(level.world());
    ASSERT_FALSE(radars.empty());
    engine::Vec3 station = radars.front()->transform().parent()->position();
    engine::Vec3 above = station + engine::Vec3{0, 60, 0};
    player->transform().set_position(above);
    level.seconds(1.2f);
    EXPECT_EQ(level.mission().trivogEnemi, 1);
    std::vector<game::Bullet*> shots = enemy_bullets(level.world());
    ASSERT_FALSE(shots.empty()) << "the gun fires twice a second";
    for (game::Bullet* shot : shots) {
        engine::Vec3 to_player =
            (player->transform().position() - shot->transform().position()).normalized();
        EXPECT_GT(engine::dot(shot->transform().forward(), to_player), 0.9f)
            << "aimed at the aircraft";
    }
    player->transform().set_position(station + engine::Vec3{0, 400, 0});
    level.seconds(0.2f);
    EXPECT_EQ(level.mission().trivogEnemi, 0);
}

struct BossCase {
    int level;
    bool boss;
    friend void PrintTo(const BossCase& c, std::ostream* os) { *os << "level " << c.level; }
};

class Level4Boss : public ::testing::TestWithParam<BossCase> {};

// Switched on by the mission from level 43, it takes its share of the
// fighters and launches them like the carriers.
TEST_P(Level4Boss, FliesFromLevelFortyThree) {
    Mission level(game::scene::Level4, GetParam().level);
    level.seconds(2);
    engine::Object* boss = level.mission().nlo.get();
    ASSERT_NE(boss, nullptr) << "the mission knows its boss";
    auto* ufo = boss->get_component<game::NLO>();
    ASSERT_NE(ufo, nullptr);
    EXPECT_EQ(boss->active_in_hierarchy(), GetParam().boss);
    int launched = 0;
    for (game::Enemi* fighter : level.world().find_objects_of_type<game::Enemi>())
        launched += fighter->nlo.get() == ufo ? 1 : 0;
    EXPECT_EQ(launched > 0, GetParam().boss);
}

INSTANTIATE_TEST_SUITE_P(Levels, Level4Boss,
                         ::testing::Values(BossCase{42, false}, BossCase{43, true}));

} // namespace
