/*
 * Checks how mesh recipes from the fixtures folder become meshes, how they fail and how they join
 * an asset registry. A recipe object is asked for a mesh by name: a good recipe gives a shared
 * mesh, an unusable name gives null, and a file with a mistake throws a DataError. The
 * parameterised suite runs the throwing path over a table of bad fixtures, and the last test puts
 * the same lookups behind the registry's mesh kind.
 */
#include "engine/content/MeshRecipes.hpp"
#include "engine/content/ContentAssets.hpp"
#include "engine/data/DataError.hpp"
#include "engine/scene/AssetRegistry.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

const std::filesystem::path fixtures = STORMWING_CONTENT_FIXTURES;

TEST(MeshRecipes, MergesPartsWithTheirColoursAndPlaces) {
    MeshRecipes recipes(fixtures);
    std::shared_ptr<Mesh> post = recipes.mesh("post");
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->asset_name(), "post");
    Bounds b = post->bounds();
    EXPECT_NEAR(b.min.y, 0, 1e-5f);
    EXPECT_NEAR(b.max.y, 3, 1e-5f);
    bool red = false, blue = false;
    for (std::size_t i = 0; i < post->positions.size(); ++i) {
        // The box holds y 0..2, the cone 2..3: each vertex carries its part's colour.
        if (post->positions[i].y < 1.99f) {
            EXPECT_EQ(post->colors[i], (Color{1, 0, 0, 1}));
        }
        red = red || post->colors[i] == Color{1, 0, 0, 1};
        blue = blue || post->colors[i] == Color{0, 0, 1, 1};
    }
    // The check inside the loop would pass for a mesh that is red throughout, so this also demands
    // that the cone's blue turned up.
    EXPECT_TRUE(red && blue);
    // Shared pointers compare by address, so an equal mesh built a second time would fail here.
    EXPECT_EQ(recipes.mesh("post"), post) << "built once, then shared";
}

TEST(MeshRecipes, UnknownNamesAndChunksAreNotMeshes) {
    MeshRecipes recipes(fixtures);
    // A chunk of a recipe made of parts, a terrain without a chunk, chunk numbers past either end
    // or not numbers, and names that step out of the folder or start with a dot. They give null,
    // while a recipe that exists but holds a mistake throws.
    for (const char* name : {"nothing", "post#0,0", "hills", "hills#3,0", "hills#0,-1", "hills#a,b",
                             "../meshes/post", ".hidden"})
        EXPECT_EQ(recipes.mesh(name), nullptr) << name;
}

struct BadRecipe {
    const char* name;
    const char* message;
    // GoogleTest finds this by argument-dependent lookup and prints the name instead of the
    // struct's raw bytes.
    friend void PrintTo(const BadRecipe& c, std::ostream* os) { *os << c.name; }
};

class BadRecipes : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(BadRecipes, AreDataErrorsNamingFilePlaceAndProblem) {
    MeshRecipes recipes(fixtures);
    try {
        recipes.mesh(GetParam().name);
        FAIL() << "accepted";
    } catch (const DataError& error) {
        std::string text = error.what();
        // The part before '#' names the file: "bad_cells#0,0" gives "bad_cells". Without a '#',
        // find returns npos and substr keeps the whole name.
        std::string file =
            std::string(GetParam().name).substr(0, std::string(GetParam().name).find('#'));
        EXPECT_NE(text.find("meshes/" + file + ".json: "), std::string::npos) << text;
        EXPECT_NE(text.find(GetParam().message), std::string::npos) << text;
    }
}

// The last two cases pin the triangle limit. At two triangles a cell, 536870912 is a grid of 16384
// cells a side, which has to be refused by arithmetic before such a mesh is built.
INSTANTIATE_TEST_SUITE_P(
    Files, BadRecipes,
    ::testing::Values(
        BadRecipe{"no_parts", "/parts: a mesh needs at least one part"},
        BadRecipe{"bad_shape", "/parts/1/shape: expected box, wedge"},
        BadRecipe{"bad_size", "/parts/0/size: expected positive sizes"},
        BadRecipe{"both", "either \"parts\" or \"terrain\""},
        BadRecipe{"bad_cells#0,0", "/terrain/far_cells: must divide cells"},
        BadRecipe{"broken", "broken.json"},
        BadRecipe{"many_spheres", "/parts/7: the recipe makes 1044480 triangles, more than the "
                                  "1000000 a recipe may make"},
        BadRecipe{"huge_terrain#0,0", "/terrain/cells: the recipe makes 536870912 triangles"}),
    CaseName{});

TEST(ContentAssets, RecipesJoinTheMeshKindWithoutHidingItsOwnNames) {
    AssetRegistry assets;
    auto box = std::make_shared<Mesh>();
    // Answers "box" and gives null for other names, which leaves those to the recipes once they
    // join the kind. The captured pointer keeps the box alive, and resolving must hand back that
    // same object.
    assets.add(Mesh::kind, [box](std::string_view name) -> std::shared_ptr<Asset> {
        return name == "box" ? box : nullptr;
    });
    register_content_assets(assets, fixtures);
    EXPECT_EQ(assets.resolve("mesh", "box"), box);
    EXPECT_NE(assets.resolve("mesh", "post"), nullptr);
    EXPECT_EQ(assets.resolve("mesh", "nothing"), nullptr);

    // Registering for another directory replaces the recipes instead of stacking them.
    register_content_assets(assets, fixtures / "nowhere");
    EXPECT_EQ(assets.resolve("mesh", "box"), box);
    EXPECT_EQ(assets.resolve("mesh", "post"), nullptr);
}

} // namespace
} // namespace engine
