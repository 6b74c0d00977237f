// The minimap: its scale, the player's arrow, and the ground picture that
// follows the player.

#include "game/mission/Minimap.hpp"
#include "game/mission/Map.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/World.hpp"
#include "tests/CaseName.hpp"
#include "tests/game/mission/MissionRig.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

// A world position and the panel position expected for it. World x becomes panel x, world z
// becomes panel y, and the height is dropped.
struct PointCase {
    engine::Vec3 world, panel;
    friend void PrintTo(const PointCase& c, std::ostream* os) { *os << "at " << c.world; }
};

class MinimapScale : public ::testing::TestWithParam<PointCase> {};

TEST_P(MinimapScale, DrawsAWorldPointATenthOfItsOffsetFromTheArenaCentre) {
    engine::Vec3 p = minimap_position(GetParam().world);
    // Results such as 23.4 have no exact float value, so x and y are compared with a small
    // tolerance, while z must be exactly 0.
    EXPECT_NEAR(p.x, GetParam().panel.x, 1e-4f);
    EXPECT_NEAR(p.y, GetParam().panel.y, 1e-4f);
    EXPECT_EQ(p.z, 0);
}

// The centre is at x 1000, z 1000. For x 1234 and z 987 the offsets 234 and -13 give 23.4 and
// -1.3. The last point lands at (-150, 200), which shows that far positions are not clamped.
INSTANTIATE_TEST_SUITE_P(Points, MinimapScale,
                         ::testing::Values(PointCase{{1000, 50, 1000}, {0, 0, 0}},
                                           PointCase{{2000, 0, 0}, {100, -100, 0}},
                                           PointCase{{0, 300, 2000}, {-100, 100, 0}},
                                           PointCase{{1234, 5, 987}, {23.4f, -1.3f, 0}},
                                           PointCase{{-500, 0, 3000}, {-150, 200, 0}}),
                         CaseName{});

TEST(PlayerArrow, SitsAtTheAircraftsMinimapPointTurnedAgainstItsHeading) {
    testing::MissionRig rig;
    rig.frames(1);
    // The aircraft is looked up after the first frame.
    engine::Transform& plane = rig.world.find_with_tag("Player")->transform();
    // x 1400 and z 750 give the panel point (40, -25). The pitch of 10 is there to show that only
    // the heading of 70 reaches the arrow.
    plane.set_pose({1400, 60, 750}, engine::Quat::euler(10, 70, 0));
    rig.frames(1);
    engine::Transform& arrow = rig.arrow->transform();
    EXPECT_EQ(arrow.local_position(), (engine::Vec3{40, -25, 0}));
    engine::Vec3 e = arrow.local_euler_angles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.y, 0, 1e-3f);
    EXPECT_NEAR(e.z, 290, 1e-2f); // −70, wrapped
}

// A ground picture at height 5 and the player tagged "Player".
struct GroundRig {
    // Members are initialised in the order they are declared, so the world has to come before the
    // objects made in it, and the ground before its renderer.
    engine::World world;
    engine::Object& player = world.create_object("Plane");
    engine::Object& ground = world.create_object("Minimap ground");
    engine::MeshRenderer& renderer = ground.add_component<engine::MeshRenderer>();
    // Kept here as well as on the renderer, so a test can see whether the material others may
    // share was changed.
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>();
    Map* map = nullptr;

    GroundRig() {
        player.set_tag("Player");
        // The height is set before the Map is added, because Map keeps the ground's own height and
        // has to find 5 there.
        ground.transform().set_position({0, 5, 0});
        renderer.set_shared_material(shared);
        map = &ground.add_component<Map>();
    }
};

TEST(Map, FollowsThePlayerAtItsOwnHeightAndScrollsItsOwnPicture) {
    GroundRig rig;
    rig.player.transform().set_position({1200, 80, 400});
    rig.world.frame(0.02f);
    // The player flies at 80, yet the ground stays at its own height and follows in x and z only.
    EXPECT_EQ(rig.map->y, 5);
    EXPECT_EQ(rig.ground.transform().position(), (engine::Vec3{1200, 5, 400}));
    // Scrolling must happen on a material belonging to this renderer, otherwise the offset would
    // move the picture on other objects using the shared one.
    ASSERT_TRUE(rig.renderer.has_own_material());
    engine::Vec2 offset = rig.renderer.material().texture_offset("_MainTex");
    // The offset is the position divided by -4000: x 1200 gives -0.3 and z 400 gives -0.1.
    EXPECT_FLOAT_EQ(offset.x, -0.3f);
    EXPECT_FLOAT_EQ(offset.y, -0.1f);
    EXPECT_EQ(rig.shared->texture_offset("_MainTex"),
              (engine::Vec2{0, 0})); // others' picture untouched

    // The second jump shows that the offset comes from the position alone and does not add up from
    // frame to frame: -400 gives 0.1 and 2000 gives -0.5.
    rig.player.transform().set_position({-400, 10, 2000});
    rig.world.frame(0.02f);
    EXPECT_EQ(rig.ground.transform().position(), (engine::Vec3{-400, 5, 2000}));
    offset = rig.renderer.material().texture_offset("_MainTex");
    EXPECT_FLOAT_EQ(offset.x, 0.1f);
    EXPECT_FLOAT_EQ(offset.y, -0.5f);
}

TEST(Map, WithoutAPlayerStaysWhereItIs) {
    GroundRig rig;
    // Taking the tag away leaves the object in the world but makes the player impossible to find
    // by tag. The ground must then stay put without failing, on later frames too.
    rig.player.set_tag("Untagged");
    rig.world.frame(0.02f);
    rig.world.frame(0.02f);
    EXPECT_EQ(rig.ground.transform().position(), (engine::Vec3{0, 5, 0}));
}

} // namespace
} // namespace game
