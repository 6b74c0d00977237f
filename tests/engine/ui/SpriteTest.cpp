/*
 * Checks the sprites that are drawn by code: their outlines, their soft edges and their lookup as
 * named assets. The tests read the alpha channel of each sprite's texture, either at single points
 * through alpha_at or over all texels. Names that no recipe knows give a null pointer, both
 * directly and through the asset registry.
 */
#include "engine/scene/AssetRegistry.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/SpriteRecipes.hpp"
#include "engine/ui/UiComponents.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// u and v run from 0 to 1 across the texture, with v = 1 at the top. Scaling by the size minus one
// keeps 1 on the last texel instead of one past it. A texel takes four bytes, and alpha is the
// fourth.
int alpha_at(const Sprite& sprite, float u, float v) {
    const OverlayTexture& t = *sprite.texture();
    int x = static_cast<int>(u * static_cast<float>(t.width - 1));
    int y = static_cast<int>(v * static_cast<float>(t.height - 1));
    return t.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) +
                     static_cast<std::size_t>(x)) *
                        4 +
                    3];
}

} // namespace

TEST(SpriteRecipes, EveryShapeIsDrawnInsideItsTexture) {
    ASSERT_EQ(sprite_recipe_names().size(), 8u);
    for (std::string_view name : sprite_recipe_names()) {
        auto sprite = recipe_sprite(name);
        ASSERT_TRUE(sprite) << name;
        int opaque = 0;
        const auto& px = sprite->texture()->pixels;
        for (std::size_t i = 3; i < px.size(); i += 4)
            opaque += px[i] == 255;
        // A quarter of the byte count is the number of texels, so more than 5% of them must be
        // fully opaque.
        EXPECT_GT(opaque, static_cast<int>(px.size() / 4 / 20)) << name;
        EXPECT_EQ(alpha_at(*sprite, 0, 1), 0) << name; // the corners stay clear
    }
}

TEST(SpriteRecipes, ShapesHaveTheirOutline) {
    auto ring = recipe_sprite("ring");
    EXPECT_EQ(alpha_at(*ring, 0.5f, 0.5f), 0);
    // The point lies 0.41 above the centre, inside the band of the ring.
    EXPECT_EQ(alpha_at(*ring, 0.5f, 0.91f), 255);
    auto arrow = recipe_sprite("arrow");
    EXPECT_EQ(alpha_at(*arrow, 0.5f, 0.85f), 255); // points up: the tip is at the top
    EXPECT_EQ(alpha_at(*arrow, 0.5f, 0.15f), 0);
    EXPECT_EQ(recipe_sprite("rounded_rect")->border(), 24);
    EXPECT_EQ(recipe_sprite("triangle"), nullptr);
}

// Each texel holds the share of its 4x4 samples inside the shape, also the
// texels near the edge that drawing does not skip.
TEST(SpriteRecipes, EveryTexelOfTheCircleHoldsItsShareOfSamples) {
    auto circle = recipe_sprite("circle");
    const OverlayTexture& t = *circle->texture();
    int soft = 0;
    for (int y = 0; y < t.height; ++y) {
        for (int x = 0; x < t.width; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    // The four samples on each axis sit at 1/8, 3/8, 5/8 and 7/8 of the texel,
                    // never on its border.
                    float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4) /
                              static_cast<float>(t.width);
                    float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4) /
                              static_cast<float>(t.height);
                    inside += std::hypot(u - 0.5f, v - 0.5f) <= 0.48f;
                }
            }
            int alpha = t.pixels[(static_cast<std::size_t>(y * t.width + x)) * 4 + 3];
            // With 8 of the 16 samples inside, 8 * 255 / 16 gives 127. The margin of 16 is about
            // the weight of one sample, which leaves room for rounding and for a sample right on
            // the edge.
            ASSERT_NEAR(alpha, inside * 255 / 16, 16) << x << ", " << y;
            soft += alpha > 0 && alpha < 255;
        }
    }
    EXPECT_GT(soft, 300); // a soft rim all round, not a hard edge
}

TEST(SpriteRecipes, DataFilesNameThemAsSpriteAssets) {
    ComponentRegistry components;
    AssetRegistry assets;
    register_ui_components(components, assets);
    EXPECT_TRUE(components.find("Image"));
    EXPECT_TRUE(components.find("Dropdown"));
    auto star = assets.resolve("sprite", "star");
    ASSERT_TRUE(star);
    EXPECT_STREQ(star->asset_kind(), "sprite");
    // Comparing the pointers shows that the registry and recipe_sprite hand out the same object,
    // not an equal copy.
    EXPECT_EQ(star, recipe_sprite("star")); // drawn once, shared
    EXPECT_EQ(assets.resolve("sprite", "nothing"), nullptr);
}
