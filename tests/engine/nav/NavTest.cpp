/*
 * Runs navigation end to end: surfaces in a world become a mesh when a scene loads, and agents
 * then walk on it frame by frame. The fixture lays out hills with a wall across the middle, and
 * its helpers load a scene and place an agent. The load comes before an agent is asked for a path.
 * The tests also pin down when a mesh is built, reused or refused.
 */
#include "engine/core/Log.hpp"
#include "engine/geometry/HeightField.hpp"
#include "engine/nav/NavAgent.hpp"
#include "engine/nav/NavSurface.hpp"
#include "engine/nav/Navigation.hpp"
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// A closed box, so Recast sees it as solid.
std::shared_ptr<Mesh> box_mesh(Vec3 min, Vec3 max) {
    auto mesh = std::make_shared<Mesh>();
    // The bits of i pick the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is (max.x,
    // min.y, max.z).
    for (int i = 0; i < 8; ++i) {
        mesh->positions.push_back(
            {i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z});
    }
    // Two triangles a face, wound so that cross(b - a, c - a) points out of the box: 2, 6, 3 on
    // the top gives up.
    mesh->indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                     2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return mesh;
}

// Heights stay within 3 of zero and the slope never exceeds 3 / 15 = 0.2.
float hills(float x, float z) {
    return 3 * std::sin(x / 15) * std::cos(z / 15);
}

Vec3 flat_xz(Vec3 v) {
    return {v.x, 0, v.z};
}

class Nav : public ::testing::Test {
  protected:
    World world;
    HeightField terrain{{-50, -50}, {100, 100}, 50, 50, hills};
    NavMeshSettings settings{0.5f, 0.2f, 2, 0.5f, 0.6f, 45};

    void SetUp() override {
        Object& ground = world.create_object("terrain");
        ground.add_component<NavSurface>().mesh = terrain.build_mesh();
        // A wall across the straight line from (-30, 0) to (30, 0).
        Object& wall = world.create_object("wall");
        auto& surface = wall.add_component<NavSurface>();
        // The wall reaches from -10 to 10 in height, well past the hills on both sides, so the
        // only way is around its ends at z = -20 and 20.
        surface.mesh = box_mesh({-2, -10, -20}, {2, 10, 20});
        surface.walkable = false;
    }

    // What the world's navigation makes of a load of `scene`, as the scene manager reports it.
    std::shared_ptr<const NavMesh> loaded(const std::string& scene, World& in) {
        Navigation& nav = Navigation::of(in);
        // The settings go in before the load, so a test that changes them first, as the tile test
        // does, gets a mesh built with them.
        nav.settings = settings;
        in.scene_loaded(scene);
        return nav.current();
    }

    NavAgent& agent(Vec3 at) {
        Object& robot = world.create_object("robot");
        robot.transform().set_position(at);
        NavAgent& a = robot.add_component<NavAgent>();
        a.speed = 5;
        a.stopping_distance = 1;
        return a;
    }
};

TEST_F(Nav, AgentWalksAroundTheObstacleToItsDestinationOnTheGround) {
    ASSERT_TRUE(loaded("hills", world));
    NavAgent& a = agent({-30, hills(-30, 0) + 0.5f, 0});
    Vec3 goal{30, hills(30, 0), 0};
    ASSERT_TRUE(a.set_destination(goal));
    EXPECT_TRUE(a.has_path());
    // The straight line between the ends is about 60.25 long: 60 across and 5.46 up.
    EXPECT_GT(a.remaining_distance(), 60.5f) << "the path goes around the wall";
    float widest_miss = 0;
    // 1500 frames are 25 s, or 125 units at speed 5. The cap ends the loop if the agent gets
    // stuck.
    for (int frame = 0; frame < 1500 && a.remaining_distance() > a.stopping_distance; ++frame) {
        world.frame(1 / 60.0f);
        Vec3 p = a.transform().position();
        widest_miss = std::max(widest_miss, std::abs(p.y - terrain.height_at(p.x, p.z)));
        ASSERT_FALSE(std::abs(p.x) < 2 && std::abs(p.z) < 20)
            << "inside the wall at frame " << frame;
    }
    Vec3 end = a.transform().position();
    EXPECT_NEAR(distance(flat_xz(end), flat_xz(goal)), 1, 0.3f);
    // The mesh is voxelised to cell_height.
    EXPECT_LT(widest_miss, 1.5f * settings.cell_height) << "the agent follows the ground's height";
    EXPECT_GT(dot(a.transform().forward(), Vec3{1, 0, 0}), 0.5f) << "it faces the way it went";
    // The loop ends on the frame that brought the agent within range, so it takes one more for the
    // velocity to drop to zero.
    world.frame(1 / 60.0f);
    EXPECT_EQ(a.velocity(), Vec3::zero());
}

TEST_F(Nav, PathsCrossTileBorders) {
    settings.tile_size = 32; // 16 units: the walk below crosses five tile borders
    auto mesh = loaded("hills", world);
    ASSERT_TRUE(mesh);
    // 100 units / 16 is 6.25 tiles a side, so at least 6 x 6.
    EXPECT_GE(mesh->tile_count(), 36);
    NavAgent& a = agent({-40, hills(-40, -40) + 0.5f, -40});
    // At z = -40 the walk passes clear of the wall, which ends at z = -20.
    Vec3 goal{40, hills(40, -40), -40};
    ASSERT_TRUE(a.set_destination(goal));
    EXPECT_NEAR(a.remaining_distance(), 80, 1) << "a straight path through the tiles";
    float widest_miss = 0;
    for (int frame = 0; frame < 1500 && a.remaining_distance() > a.stopping_distance; ++frame) {
        world.frame(1 / 60.0f);
        Vec3 p = a.transform().position();
        widest_miss = std::max(widest_miss, std::abs(p.y - terrain.height_at(p.x, p.z)));
    }
    EXPECT_NEAR(distance(flat_xz(a.transform().position()), flat_xz(goal)), 1, 0.3f);
    EXPECT_LT(widest_miss, 1.5f * settings.cell_height);
}

TEST_F(Nav, DestinationSetBeforeTheAgentIsEnabledIsWalkedToAfterwards) {
    loaded("hills", world);
    NavAgent& a = agent({-30, hills(-30, -30) + 0.5f, -30});
    a.set_enabled(false);
    // The result is ignored because the agent is not on the mesh yet. The 10 unit walk stops 1
    // short, at x = -21.
    a.set_destination({-20, 0, -30});
    world.frame(1 / 60.0f);
    EXPECT_FALSE(a.on_nav_mesh());
    a.set_enabled(true);
    for (int frame = 0; frame < 300; ++frame)
        world.frame(1 / 60.0f);
    EXPECT_NEAR(a.transform().position().x, -21, 0.3f);
}

TEST_F(Nav, MeshIsBuiltOncePerSceneName) {
    Navigation& nav = Navigation::of(world);
    auto first = loaded("hills", world);
    ASSERT_TRUE(first);
    EXPECT_GT(first->polygon_count(), 0);
    world.find("wall")->get_component<NavSurface>()->set_enabled(false);
    // The same name returns the same mesh even though the wall is now off. Holding `first` keeps
    // its address from being reused, so the pointer comparisons mean something.
    EXPECT_EQ(loaded("hills", world), first);
    auto other = loaded("open", world);
    EXPECT_NE(other, first);
    EXPECT_EQ(nav.current(), other);
}

TEST_F(Nav, AgentWalksOnTheSurfacesAsTheyStoodWhenTheSceneLoaded) {
    Navigation& nav = Navigation::of(world);
    nav.settings = settings;
    // Nothing asks for the mesh between the load and the wall going off, so one built only on
    // first use would miss the wall and fail here.
    world.scene_loaded("hills");
    world.find("wall")->get_component<NavSurface>()->set_enabled(false);
    NavAgent& a = agent({-30, hills(-30, 0) + 0.5f, 0});
    ASSERT_TRUE(a.set_destination({30, hills(30, 0), 0}));
    EXPECT_GT(a.remaining_distance(), 60.5f) << "the wall was there when the scene loaded";
}

TEST_F(Nav, NothingWalkableGivesNoMeshAndAClearError) {
    World empty;
    std::vector<std::string> lines;
    LogSink previous =
        set_log_sink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(loaded("void", empty));
    // Restored before the ASSERT below, which may leave the test early while the sink still refers
    // to `lines`.
    set_log_sink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.front().find("no walkable surface"), std::string::npos);
}

TEST_F(Nav, DestinationOffTheMeshIsRefused) {
    loaded("hills", world);
    NavAgent& a = agent({-30, hills(-30, 0) + 0.5f, 0});
    EXPECT_FALSE(a.set_destination({500, 0, 500}));
    EXPECT_FALSE(a.has_path());
}

} // namespace
