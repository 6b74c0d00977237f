/*
 * Checks the mesh builders by geometry and not against stored vertex lists. Each ShapeCase pairs a
 * builder with the size its mesh must span, and the two parameterised tests build every listed
 * shape anew, one to check winding and normals, the other to check bounds. A flat plane has no
 * inside to face away from, so it gets a test of its own.
 */
#include "engine/geometry/Shapes.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine {
namespace {

struct ShapeCase {
    std::string name;
    std::function<Mesh()> make;
    Vec3 size;
};

// gtest finds this overload through the namespace of ShapeCase, so it has to stay beside the type.
// Failures then print the shape's name.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// Convex shapes: every triangle must face away from the inside by its winding, and carry that same
// normal, or it is culled or lit wrong.
TEST_P(ShapeTest, TrianglesFaceOutwardByWindingAndNormal) {
    Mesh m = GetParam().make();
    ASSERT_GT(m.triangle_count(), 0u);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.colors.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    // The mean of the vertices lies inside a convex shape, which makes it a usable point to face
    // away from. For a concave shape the test below would not hold.
    Vec3 inside;
    for (Vec3 p : m.positions)
        inside += p / static_cast<float>(m.positions.size());
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
             c = m.positions[m.indices[t + 2]];
        Vec3 facing = cross(b - a, c - a).normalized();
        Vec3 centre = (a + b + c) / 3.0f;
        // Swapping two corners flips the cross product and so the sign, which is how a reversed
        // triangle shows.
        EXPECT_GT(dot(facing, centre - inside), 0) << "triangle " << t / 3;
        // Both vectors have to be nearly parallel: 0.999 leaves about 2.6 degrees.
        EXPECT_GT(dot(facing, m.normals[m.indices[t]]), 0.999f) << "triangle " << t / 3;
    }
}

TEST_P(ShapeTest, SpansItsSize) {
    Bounds b = GetParam().make().bounds();
    Vec3 size = b.size();
    EXPECT_NEAR(size.x, GetParam().size.x, 1e-4f);
    EXPECT_NEAR(size.y, GetParam().size.y, 1e-4f);
    EXPECT_NEAR(size.z, GetParam().size.z, 1e-4f);
    EXPECT_NEAR(b.center().y, 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(ShapeCase{"box",
                                [] {
                                    return make_box({2, 3, 4});
                                },
                                {2, 3, 4}},
                      ShapeCase{"cylinder", [] { return make_cylinder(1, 2, 4); }, {2, 2, 2}},
                      ShapeCase{"cone", [] { return make_cone(1, 3, 4); }, {2, 3, 2}},
                      ShapeCase{"sphere", [] { return make_sphere(1, 6, 8); }, {2, 2, 2}},
                      ShapeCase{"wedge",
                                [] {
                                    return make_wedge({2, 1, 3});
                                },
                                {2, 1, 3}}),
    [](const auto& info) { return info.param.name; });

TEST(PlaneTest, FacesUpInCells) {
    Mesh m = make_plane({10, 20}, 2, 4, Color::red());
    // 2 x 4 cells of two triangles each.
    EXPECT_EQ(m.triangle_count(), 16u);
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
             c = m.positions[m.indices[t + 2]];
        // Only the sign of y matters, so the cross product is not normalised.
        EXPECT_GT(cross(b - a, c - a).y, 0);
    }
    EXPECT_EQ(m.colors.front(), Color::red());
}

} // namespace
} // namespace engine
