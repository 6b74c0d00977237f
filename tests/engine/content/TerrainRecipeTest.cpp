/*
 * Checks the ground built from a terrain recipe: how fine its chunks are, whether neighbours meet,
 * how flats, lakes and hills shape it and how it is painted. Most tests build the recipe directly
 * through hills(), while the painting test asks MeshRecipes for a named chunk. surface_height
 * samples finished triangles, so the crack test compares the meshes themselves and not the height
 * function behind them.
 */
#include "engine/content/TerrainRecipe.hpp"
#include "engine/content/MeshRecipes.hpp"
#include "engine/data/JsonReader.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

const std::filesystem::path fixtures = STORMWING_CONTENT_FIXTURES;

// Parses the file anew on each call, so the seed check can compare two recipes built
// independently.
TerrainRecipe hills() {
    auto file = fixtures / "meshes" / "hills.json";
    nlohmann::json recipe = JsonReader::parse_file(file);
    JsonReader reader(file.string());
    return TerrainRecipe(recipe["terrain"], reader, "/terrain");
}

// The surface height of a mesh at (x, z), from the triangle that covers it.
float surface_height(const Mesh& mesh, float x, float z) {
    // Solves for the weights u, v and w of (x, z) among the corners seen from above; the point is
    // inside when none is negative. The height is the corners' heights mixed by those weights:
    // heights 0, 4 and 8 with weights 0.5, 0.25 and 0.25 give 3.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        Vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
             c = mesh.positions[mesh.indices[t + 2]];
        // Twice the signed area seen from above; its sign cancels in the divisions, so winding
        // does not matter. It is zero for an upright triangle, whose weights turn infinite or NaN
        // and fail the test below.
        float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        float u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
        float v = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
        float w = 1 - u - v;
        // The slack keeps points on a chunk's very edge inside despite rounding.
        if (u >= -1e-4f && v >= -1e-4f && w >= -1e-4f) return u * a.y + v * b.y + w * c.y;
    }
    // NaN fails EXPECT_NEAR, so a point that no triangle covers shows up as a failure.
    return NAN;
}

TEST(TerrainRecipe, OnlyTheMiddleChunkIsFine) {
    TerrainRecipe land = hills();
    EXPECT_TRUE(land.is_fine(1, 1));
    EXPECT_FALSE(land.is_fine(0, 1));
    EXPECT_EQ(land.chunk(1, 1)->triangle_count(), 8u * 8u * 2u);
    EXPECT_EQ(land.chunk(0, 0)->triangle_count(), 2u * 2u * 2u);
}

TEST(TerrainRecipe, ChunksMeetWithoutCracksWhereFineMeetsCoarse) {
    TerrainRecipe land = hills();
    auto fine = land.chunk(1, 1);
    auto left = land.chunk(0, 1);
    auto below = land.chunk(1, 0);
    // Along this edge the fine chunk has a vertex every 12.5 and the coarse one every 50, so steps
    // of 6.25 land on vertices and halfway between them, where a crack would open. 6.25 is exact
    // in binary, so the loop does reach 200.
    for (float t = 100; t <= 200; t += 6.25f) {
        EXPECT_NEAR(surface_height(*fine, 100, t), surface_height(*left, 100, t), 1e-3f) << t;
        EXPECT_NEAR(surface_height(*fine, t, 100), surface_height(*below, t, 100), 1e-3f) << t;
    }
}

TEST(TerrainRecipe, FlatsLakesAndHillsShapeTheGround) {
    TerrainRecipe land = hills();
    EXPECT_FLOAT_EQ(land.height(25, 25), 2) << "inside a flat";
    EXPECT_LT(land.height(150, 150), 0) << "a lake's middle sinks below the ground's roll";
    EXPECT_GT(land.height(290, 290), 10) << "hills rise toward the edge";
    // Seeded: the same recipe gives the same ground.
    EXPECT_EQ(land.height(123.5f, 77.25f), hills().height(123.5f, 77.25f));
}

TEST(TerrainRecipe, PaintsByHeightBand) {
    auto mesh = MeshRecipes(fixtures).mesh("hills#1,1");
    ASSERT_NE(mesh, nullptr);
    bool water = false;
    // Goes triangle by triangle, relying on three consecutive vertices for each. The mean height
    // picks the colour: corners at -1, -1 and 0.5 average -0.5 and are blue, though one lies above
    // zero.
    for (std::size_t i = 0; i < mesh->positions.size(); i += 3) {
        float y = (mesh->positions[i].y + mesh->positions[i + 1].y + mesh->positions[i + 2].y) / 3;
        Color expected = y < 0 ? Color{0, 0, 1, 1} : Color{0, 1, 0, 1};
        EXPECT_EQ(mesh->colors[i], expected) << y;
        water = water || y < 0;
    }
    // Without this, a chunk with no ground below zero would pass on green alone.
    EXPECT_TRUE(water);
}

} // namespace
} // namespace engine
