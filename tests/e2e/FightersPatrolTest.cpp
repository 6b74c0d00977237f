// The fighters "Level 1"'s carrier launches, over two minutes of flight with the
// autopilot: each one comes within sight range of the player, stays inside the
// dome, and none is lost to the ground unless it was shot down first.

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
#include <vector>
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

TEST(LevelOneFighters, MeetThePlayerStayInTheDomeAndKeepOffTheGroundForTwoMinutes) {
    e2e::register_shipped_types(data_dir);
    app::Options options;
    options.level = 5; // three fighters, one of them attacking
    options.progress = 5;
    options.autopilot = true;
    options.seed = 3;
    options.data_dir = data_dir.string();
    app::Runtime runtime(options, app::RunMode::Headless);
    runtime.load_scene(app::start_level(options, runtime.resources(), runtime.saves()));
    app::Autopilot autopilot(runtime.script());

    // In launch order: the clones all bear the template's name.
    std::vector<Track> tracks;
    int attackers = 0;
    for (int frame = 0; frame < 120 * 50; ++frame) {
        for (game::Enemi* e : runtime.world().find_objects_of_type<game::Enemi>()) {
            auto known = [&](const Track& t) { return t.fighter.get() == &e->object(); };
            if (std::any_of(tracks.begin(), tracks.end(), known)) continue;
            tracks.push_back({e->object()});
            attackers += e->atacPlayer ? 1 : 0;
        }
        autopilot.before_frame(runtime.world());
        for (Track& t : tracks)
            if (t.fighter) t.shot_down_before = t.shot_down;
        runtime.frame(0.02f);
        for (Track& t : tracks) {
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
    ASSERT_EQ(tracks.size(), 3u);
    EXPECT_EQ(attackers, 1); // and two patrol
    for (std::size_t launched = 0; launched < tracks.size(); ++launched) {
        const Track& t = tracks[launched];
        SCOPED_TRACE("fighter " + std::to_string(launched + 1));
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
