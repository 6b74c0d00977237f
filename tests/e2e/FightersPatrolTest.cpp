// "Level 1"'s fighters over a minute of flight with the autopilot: each one
// comes within sight range of the player, stays inside the dome, and none is
// lost to the ground unless it was shot down first.

#include "app/Autopilot.hpp"
#include "app/LevelStart.hpp"
#include "app/Runtime.hpp"
#include "engine/data/Resources.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/CollisionLayerTable.hpp"
#include "engine/scene/World.hpp"
#include "game/combat/Enemi.hpp"
#include "game/state/SceneContract.hpp"
#include "tests/e2e/ShippedTypes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

const std::filesystem::path data_dir = STORMWING_DATA_DIR;
const engine::Vec3 dome_centre{1000, 0, 1000};
constexpr float dome_radius = 950;
constexpr float sight_range = 300; // where the mission marks an enemy on screen

struct Track {
    engine::Ref<engine::Object> fighter;
    bool shot_down_before = false; // in an earlier frame than the one it vanished in
    bool shot_down = false;
    float farthest = 0;
    float nearest_to_player = 1e9f;
};

TEST(LevelOneFighters, MeetThePlayerStayInTheDomeAndKeepOffTheGroundForAMinute) {
    e2e::register_shipped_types(data_dir);
    app::Options options;
    options.level = 1;
    options.progress = 2;
    options.autopilot = true;
    options.seed = 3;
    options.data_dir = data_dir.string();
    app::Runtime runtime(options, app::RunMode::Headless);
    runtime.load_scene(app::start_level(options, runtime.resources(), runtime.saves()));
    app::Autopilot autopilot(runtime.script());

    std::map<std::string, Track> tracks;
    for (game::Enemi* e : runtime.world().find_objects_of_type<game::Enemi>())
        tracks[e->object().name()].fighter = e->object();
    ASSERT_EQ(tracks.size(), 6u);
    int attackers = 0;
    for (game::Enemi* e : runtime.world().find_objects_of_type<game::Enemi>())
        attackers += e->atacPlayer ? 1 : 0;
    EXPECT_EQ(attackers, 2); // and four patrol
    for (int frame = 0; frame < 60 * 50; ++frame) {
        autopilot.before_frame(runtime.world());
        for (auto& [name, t] : tracks)
            if (t.fighter) t.shot_down_before = t.shot_down;
        runtime.frame(0.02f);
        for (auto& [name, t] : tracks) {
            if (!t.fighter) continue;
            t.shot_down = t.fighter->get_component<game::Enemi>()->kill;
            float from_centre = engine::distance(t.fighter->transform().position(), dome_centre);
            if (!t.shot_down) t.farthest = std::max(t.farthest, from_centre);
            if (engine::Object* player = runtime.world().find_with_tag("Player"))
                t.nearest_to_player =
                    std::min(t.nearest_to_player, engine::distance(t.fighter->transform().position(),
                                                                   player->transform().position()));
        }
    }
    for (const auto& [name, t] : tracks) {
        SCOPED_TRACE(name);
        EXPECT_LT(t.farthest, dome_radius);
        EXPECT_LT(t.nearest_to_player, sight_range);
        EXPECT_TRUE(t.fighter || t.shot_down_before) << "lost to the ground";
    }
}

bool meet(const engine::Collider& a, const engine::Collider& b) {
    auto layer_of = [](const engine::Collider& c) {
        return c.layer ? c.layer : engine::CollisionLayerTable().find("default");
    };
    return (layer_of(a)->meets() & layer_of(b)->bit()) && (layer_of(b)->meets() & layer_of(a)->bit());
}

// The fighter's hit body meets the terrain, the player's aircraft and shots but
// not enemy shots; its radar meets the player's aircraft; enemy shots meet the
// player but not one another; its feelers see the terrain and not radars.
TEST(FighterTemplate, ItsPartsMeetWhatTheyMust) {
    e2e::register_shipped_types(data_dir);
    engine::Resources resources{data_dir};
    engine::Object* fighter = resources.template_named("Fighter");
    ASSERT_NE(fighter, nullptr);
    auto part = [&](const char* path) {
        engine::Transform* t = fighter->transform().find(path);
        return t ? t->object().get_component<engine::Collider>() : nullptr;
    };
    auto collider_of = [&](const char* name) {
        engine::Object* o = resources.template_named(name);
        return o ? o->get_component<engine::Collider>() : nullptr;
    };
    engine::Collider* body = part("Hit body");
    engine::Collider* radar = part("Radar");
    engine::Collider* terrain = collider_of("Terrain chunk");
    engine::Collider* player = collider_of("Sparrow");
    engine::Collider* player_shot = collider_of(game::resource::BuletAir);
    engine::Collider* enemy_shot = collider_of(game::resource::Bulet);
    ASSERT_TRUE(body && radar && terrain && player && player_shot && enemy_shot);
    EXPECT_TRUE(body->is_trigger && !body->enabled());
    EXPECT_TRUE(meet(*body, *terrain));
    EXPECT_TRUE(meet(*body, *player));
    EXPECT_TRUE(meet(*body, *player_shot));
    EXPECT_FALSE(meet(*body, *enemy_shot));
    EXPECT_TRUE(meet(*radar, *player));
    EXPECT_TRUE(meet(*enemy_shot, *player));
    EXPECT_FALSE(meet(*enemy_shot, *enemy_shot)); // converging shots do not burst on each other
    const auto& feelers = fighter->get_component<game::Enemi>()->feelers;
    ASSERT_TRUE(feelers);
    EXPECT_NE(feelers->meets() & terrain->layer->bit(), 0u);
    EXPECT_EQ(feelers->meets() & radar->layer->bit(), 0u);
}

} // namespace
