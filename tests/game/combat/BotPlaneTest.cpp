// The airliner: straight on at 7 units a second at every frame rate, round
// its route of way points for as long as it flies, still while paused, lights
// on 0.5 s and off 1 s on its own material, and a minimap marker that follows it.

#include "game/combat/BotPlane.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/World.hpp"
#include "game/mission/Minimap.hpp"
#include "tests/game/mission/MissionRig.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {
namespace {

constexpr const char* emission = "_EMISSION";

struct Airliner {
    explicit Airliner(engine::World& world, engine::Vec3 at = {0, 200, 0}, float yaw = 0) {
        engine::Object& body = world.create_object("A380 bot");
        body.transform().set_pose(at, engine::Quat::euler(0, yaw, 0));
        engine::Object& lights = world.create_object("Lights", &body.transform());
        shared->enable_keyword(emission);
        renderer = &lights.add_component<engine::MeshRenderer>();
        renderer->set_shared_material(shared);
        bot = &body.add_component<BotPlane>();
        bot->rend = *renderer;
    }
    bool lit() const { return renderer->drawn_material()->is_keyword_enabled(emission); }

    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>();
    engine::MeshRenderer* renderer = nullptr;
    BotPlane* bot = nullptr;
};

class FrameRates : public ::testing::TestWithParam<int> {};

// Nose along +X: 14 units in 2 s, give or take the one step a frame rate may
// leave in the accumulator.
TEST_P(FrameRates, FliesStraightOnSevenUnitsASecond) {
    engine::World world;
    Airliner airliner(world, {100, 200, 50}, 90);
    int fps = GetParam();
    for (int i = 0; i < 2 * fps; ++i)
        world.frame(1.0f / static_cast<float>(fps));
    engine::Vec3 p = airliner.bot->transform().position();
    EXPECT_NEAR(p.x, 114, 7 * 0.02f + 1e-3f);
    EXPECT_NEAR(p.y, 200, 1e-3f);
    EXPECT_NEAR(p.z, 50, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Fps, FrameRates, ::testing::Values(30, 50, 60, 144, 240));

// A square of way points 400 from its middle: twenty minutes of flight pass
// them in turn, lap after lap, and never stray from the square.
TEST(BotPlane, FliesItsRouteRoundAndRoundAndStaysNearIt) {
    engine::World world;
    const engine::Vec3 middle{1000, 220, 1000};
    Airliner airliner(world, middle, 90);
    const engine::Vec3 corners[] = {{400, 0, 0}, {0, 0, 400}, {-400, 0, 0}, {0, 0, -400}};
    for (engine::Vec3 corner : corners) {
        engine::Object& point = world.create_object("Way point");
        point.transform().set_position(middle + corner);
        airliner.bot->route.emplace_back(point.transform());
    }
    std::vector<std::size_t> passed;
    float farthest = 0;
    for (int step = 0; step < 20 * 60 * 50; ++step) {
        world.frame(0.02f);
        engine::Vec3 at = airliner.bot->transform().position();
        farthest = std::max(farthest, engine::distance(at, middle));
        for (std::size_t i = 0; i < airliner.bot->route.size(); ++i) {
            bool near = engine::distance(at, airliner.bot->route[i]->position()) < BotPlane::reach;
            if (near && (passed.empty() || passed.back() != i)) passed.push_back(i);
        }
    }
    // A lap of the square is under 2300 units: over three laps in the time.
    ASSERT_GE(passed.size(), 13u);
    for (std::size_t i = 0; i < passed.size(); ++i)
        ASSERT_EQ(passed[i], i % 4) << "way point passed " << i;
    EXPECT_LT(farthest, 420) << "it turns about each corner close by";
    EXPECT_NEAR(airliner.bot->transform().position().y, 220, 1e-2f) << "level all the way";
}

// A way point that is gone is skipped: the airliner flies on to the next.
TEST(BotPlane, SkipsAWayPointThatIsGone) {
    engine::World world;
    Airliner airliner(world, {0, 200, 0}, 0);
    engine::Object& gone = world.create_object("Gone");
    engine::Object& next = world.create_object("Next");
    next.transform().set_position({1000, 200, 0});
    airliner.bot->route = {gone.transform(), next.transform()};
    world.destroy(gone);
    for (int step = 0; step < 60 * 50; ++step)
        world.frame(0.02f);
    engine::Vec3 at = airliner.bot->transform().position();
    EXPECT_GT(at.x, 250) << "it turned toward the next way point";
}

TEST(BotPlane, APausedGameMovesItNot) {
    engine::World world;
    Airliner airliner(world);
    world.frame(0.02f);
    engine::Vec3 before = airliner.bot->transform().position();
    world.clock().set_time_scale(0);
    for (int i = 0; i < 50; ++i)
        world.frame(0.02f);
    EXPECT_EQ(airliner.bot->transform().position(), before);
}

// In the material's own state for the first 0.5 s, then off 1 s, on 0.5 s.
TEST(BotPlane, BlinksItsOwnLightsOffForASecondAndOnForHalfASecond) {
    engine::World world;
    Airliner airliner(world);
    struct Moment {
        float at;
        bool lit;
    };
    const Moment moments[] = {{0.4f, true}, {0.6f, false}, {1.4f, false},
                              {1.6f, true}, {1.9f, true},  {2.1f, false}};
    float now = 0;
    for (const Moment& m : moments) {
        while (now < m.at - 1e-4f) {
            world.frame(0.02f);
            now += 0.02f;
        }
        EXPECT_EQ(airliner.lit(), m.lit) << "at " << m.at << " s";
    }
    EXPECT_TRUE(airliner.renderer->has_own_material());
    EXPECT_TRUE(airliner.shared->is_keyword_enabled(emission)) << "other airliners keep theirs";
}

TEST(BotPlane, TheMissionFollowsItOnTheMinimap) {
    testing::MissionRig rig;
    rig.frames(1);
    Airliner airliner(rig.world, {700, 200, 1000}, 90);
    rig.frames(50);
    engine::Image* marker = nullptr;
    for (std::size_t i = 0; i < rig.minimap->transform().child_count(); ++i) {
        engine::Object& child = rig.minimap->transform().child(i).object();
        if (child.name() == "portalPoint" && child.active_self())
            marker = child.get_component<engine::Image>();
    }
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->transform().local_position(),
              minimap_position(airliner.bot->transform().position()));
}

} // namespace
} // namespace game
