#include "engine/geometry/HeightField.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;

namespace {

TEST(HeightField, MeshIsFlatShadedFacingUpWithOneColourPerFace) {
    HeightField field({0, 0}, {2, 2}, 2, 2, {0, 1, 0, 1, 2, 1, 0, 1, 0});
    auto mesh = field.build_mesh([&](Vec3, Vec3) { return Color{0, 0, 1, 1}; });
    ASSERT_EQ(mesh->triangle_count(), 8u);
    ASSERT_EQ(mesh->positions.size(), 24u);
    for (std::size_t t = 0; t < 8; ++t) {
        Vec3 a = mesh->positions[t * 3], b = mesh->positions[t * 3 + 1],
             c = mesh->positions[t * 3 + 2];
        Vec3 normal = cross(b - a, c - a).normalized();
        EXPECT_GT(normal.y, 0) << "triangle " << t;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(mesh->normals[t * 3 + k], mesh->normals[t * 3]);
            EXPECT_EQ(mesh->colors[t * 3 + k], (Color{0, 0, 1, 1}));
        }
    }
    EXPECT_EQ(mesh->bounds().max, (Vec3{2, 2, 2}));
}

TEST(HeightField, HeightBetweenCornersFollowsTheTriangles) {
    HeightField field({10, 20}, {4, 4}, 2, 2, [](float x, float z) { return x + 2 * z; });
    EXPECT_FLOAT_EQ(field.height_at(11, 21), 11 + 42);
    EXPECT_FLOAT_EQ(field.height_at(13.5f, 23.5f), 13.5f + 47);
    EXPECT_FLOAT_EQ(field.height_at(0, 0), field.height(0, 0)) << "outside is clamped to the edge";
    EXPECT_EQ(field.corner(2, 1), (Vec3{14, 14 + 44, 22}));
}

TEST(HeightField, BadGridsAreRefused) {
    EXPECT_THROW(HeightField({0, 0}, {1, 1}, 0, 2, std::vector<float>{}), std::invalid_argument);
    EXPECT_THROW(HeightField({0, 0}, {0, 1}, 1, 1, std::vector<float>(4)), std::invalid_argument);
    EXPECT_THROW(HeightField({0, 0}, {1, 1}, 2, 2, std::vector<float>(8)), std::invalid_argument);
}

} // namespace
