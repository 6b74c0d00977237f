#include "engine/render/Camera.hpp"
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

struct ViewportCase {
    std::string name;
    Vec3 local; // in the camera's own frame
    Vec3 expected;
};

void PrintTo(const ViewportCase& c, std::ostream* os) {
    *os << c.name;
}

class ViewportTest : public ::testing::TestWithParam<ViewportCase> {};

// A camera at (100, 20, 50) turned 90 degrees right (looking along world +X):
// the table gives points in its own frame, placed in the world through its pose.
TEST_P(ViewportTest, MapsPointsAcrossTheView) {
    World world;
    Object& object = world.create_object("Camera");
    object.transform().set_pose({100, 20, 50}, Quat::euler(0, 90, 0));
    Camera& camera = object.add_component<Camera>();
    camera.field_of_view = 90;
    camera.set_screen_size({200, 100});
    Vec3 world_point = object.transform().transform_point(GetParam().local);
    Vec3 v = camera.world_to_viewport_point(world_point);
    EXPECT_NEAR(v.x, GetParam().expected.x, 1e-4f);
    EXPECT_NEAR(v.y, GetParam().expected.y, 1e-4f);
    EXPECT_NEAR(v.z, GetParam().expected.z, 1e-3f);
}

// fov 90 and aspect 2: at depth d the view spans y in [-d, d] and x in [-2d, 2d].
INSTANTIATE_TEST_SUITE_P(
    Camera, ViewportTest,
    ::testing::Values(ViewportCase{"centre", {0, 0, 10}, {0.5f, 0.5f, 10}},
                      ViewportCase{"top_right_corner", {20, 10, 10}, {1, 1, 10}},
                      ViewportCase{"bottom_left_quarter", {-10, -5, 10}, {0.25f, 0.25f, 10}},
                      ViewportCase{"off_screen_right", {40, 0, 10}, {1.5f, 0.5f, 10}},
                      ViewportCase{"off_screen_below", {0, -30, 10}, {0.5f, -1, 10}},
                      ViewportCase{"behind_mirrored", {10, 5, -10}, {0.25f, 0.25f, -10}}),
    [](const auto& info) { return info.param.name; });

TEST(CameraTest, ScreenPointIsViewportTimesPixels) {
    World world;
    Camera& camera = world.create_object("Camera").add_component<Camera>();
    camera.set_screen_size({1280, 720});
    Vec3 s = camera.world_to_screen_point({0, 0, 5});
    EXPECT_NEAR(s.x, 640, 1e-3f);
    EXPECT_NEAR(s.y, 360, 1e-3f);
    EXPECT_NEAR(s.z, 5, 1e-4f);
}

TEST(CameraTest, MainIsTheTaggedEnabledCameraElseTheFirstEnabled) {
    World world;
    Camera& untagged = world.create_object("A").add_component<Camera>();
    Object& tagged_object = world.create_object("B");
    tagged_object.set_tag("MainCamera");
    Camera& tagged = tagged_object.add_component<Camera>();
    EXPECT_EQ(Camera::main(world), &tagged);
    tagged.set_enabled(false);
    EXPECT_EQ(Camera::main(world), &untagged);
    untagged.object().set_active(false);
    EXPECT_EQ(Camera::main(world), nullptr);
}

} // namespace
} // namespace engine
