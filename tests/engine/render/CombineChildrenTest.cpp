/*
 * Builds a small tree under one root, merges it with combine_children, and checks that the root
 * ends up drawing everything while the parts are off. The two boxes share one mesh but differ in
 * depth and tint, so nesting, placement and colour are all exercised by a single merge.
 */
#include "engine/render/CombineChildren.hpp"
#include "engine/geometry/Shapes.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CombineChildrenTest, MergesDescendantsIntoRootsRendererAndSwitchesThePartsOff) {
    World world;
    Object& root = world.create_object("Group");
    root.transform().set_position({100, 0, 0});
    auto box = std::make_shared<Mesh>(make_box(Vec3::one()));
    Object& left = world.create_object("Left", &root.transform());
    left.transform().set_local_position({-2, 0, 0});
    MeshRenderer& left_renderer = left.add_component<MeshRenderer>();
    left_renderer.mesh = box;
    left_renderer.material().set_color("_Color", Color::red());
    Object& holder = world.create_object("Holder", &root.transform());
    Object& right = world.create_object("Right", &holder.transform());
    right.transform().set_local_position({3, 0, 0});
    right.add_component<MeshRenderer>().mesh = box;

    MeshRenderer& merged = combine_children(root);

    EXPECT_EQ(&merged, root.get_component<MeshRenderer>());
    ASSERT_TRUE(merged.mesh);
    EXPECT_EQ(merged.mesh->triangle_count(), 2 * box->triangle_count());
    // The left box spans -2.5 to -1.5 and the right one 2.5 to 3.5. Had the root's own position
    // leaked in, the limits would be 97.5 and 103.5.
    Bounds b = merged.mesh->bounds(); // in the root's own space
    EXPECT_NEAR(b.min.x, -2.5f, 1e-4f);
    EXPECT_NEAR(b.max.x, 3.5f, 1e-4f);
    EXPECT_EQ(merged.mesh->colors.front(), Color::red())
        << "part tints are baked into vertex colours";
    // White leaves the baked vertex colours as they are; a red tint here would colour the right
    // part too.
    EXPECT_EQ(merged.drawn_material()->shading().tint, Color::white());
    EXPECT_FALSE(left.active_self());
    EXPECT_FALSE(right.active_self());
    EXPECT_TRUE(holder.active_self()) << "objects without a part stay on";
    EXPECT_TRUE(root.active_in_hierarchy());
}

} // namespace
} // namespace engine
