/*
 * Checks a grid of heights both as a surface to query and as the mesh built from it. Several tests
 * compare the two, because code that stands objects on the ground by height_at needs the same
 * surface the triangles show. The heights come either as a list or from a function of x and z, and
 * a paint function gives each face its colour.
 */
#include "engine/geometry/HeightField.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;

namespace {

TEST(HeightField, MeshIsFlatShadedFacingUpWithOneColourPerFace) {
    // Two by two cells need 3 x 3 = 9 heights and give 2 x 2 x 2 = 8 triangles. Faces share no
    // vertices, hence 24 positions, so each can have its own normal and colour.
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
    // The function is linear, so either way of splitting a cell gives exact heights. Cells are 4 /
    // 2 = 2 units wide, which puts corner (2, 1) at x = 14, z = 22.
    HeightField field({10, 20}, {4, 4}, 2, 2, [](float x, float z) { return x + 2 * z; });
    EXPECT_FLOAT_EQ(field.height_at(11, 21), 11 + 42);
    EXPECT_FLOAT_EQ(field.height_at(13.5f, 23.5f), 13.5f + 47);
    EXPECT_FLOAT_EQ(field.height_at(0, 0), field.height(0, 0)) << "outside is clamped to the edge";
    EXPECT_EQ(field.corner(2, 1), (Vec3{14, 14 + 44, 22}));
}

TEST(HeightField, MeshFollowsTheHeightPaintsByCentreAndSpansTheUvs) {
    auto height = [](float x, float z) { return 0.1f * x + 0.2f * z; };
    auto paint = [](Vec3 centre, Vec3) { return centre.x < 0 ? Color::blue() : Color::green(); };
    auto mesh = HeightField({-5, -5}, {10, 10}, 5, 5, height).build_mesh(paint);
    EXPECT_EQ(mesh->triangle_count(), 50u);
    ASSERT_EQ(mesh->uvs.size(), mesh->positions.size());
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
        Vec3 p = mesh->positions[i];
        EXPECT_NEAR(p.y, height(p.x, p.z), 1e-4f);
        EXPECT_NEAR(mesh->uvs[i].x, p.x / 10 + 0.5f, 1e-6f);
        EXPECT_NEAR(mesh->uvs[i].y, p.z / 10 + 0.5f, 1e-6f);
    }
    EXPECT_EQ(mesh->colors.front(), Color::blue());
    EXPECT_EQ(mesh->colors.back(), Color::green());
}

// One raised corner: the two ways to split the cell give different surfaces.
TEST(HeightField, HeightAtAgreesWithTheMeshsDiagonal) {
    HeightField field({0, 0}, {1, 1}, 1, 1, {0, 0, 0, 1});
    auto mesh = field.build_mesh();
    bool diagonal = false;
    for (std::size_t t = 0; t < mesh->positions.size(); t += 3) {
        int ends = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            Vec3 p = mesh->positions[t + k];
            ends += p == Vec3{0, 0, 0} || p == Vec3{1, 1, 1};
        }
        diagonal = diagonal || ends == 2;
    }
    EXPECT_TRUE(diagonal) << "the cell is split from corner (0, 0) to (1, 1)";
    // Split the other way, the middle would lie on an edge between two corners of height 0 and
    // give 0.
    EXPECT_FLOAT_EQ(field.height_at(0.5f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(field.height_at(0.75f, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(field.height_at(0.25f, 0.75f), 0.25f);
}

TEST(HeightField, BadGridsAreRefused) {
    EXPECT_THROW(HeightField({0, 0}, {1, 1}, 0, 2, std::vector<float>{}), std::invalid_argument);
    // Four heights are the right count for one cell, so it is the zero width that is refused. The
    // next grid has 8 heights where 9 are needed.
    EXPECT_THROW(HeightField({0, 0}, {0, 1}, 1, 1, std::vector<float>(4)), std::invalid_argument);
    EXPECT_THROW(HeightField({0, 0}, {1, 1}, 2, 2, std::vector<float>(8)), std::invalid_argument);
}

} // namespace
