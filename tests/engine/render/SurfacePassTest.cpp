/*
 * Checks the order in which surfaces are drawn. Seven named draws at different depths go through
 * SurfacePass::sort, and the sorted list is turned back into names to compare with the expected
 * sequence.
 */
#include "engine/render/detail/SurfacePass.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Opaque surfaces nearest first (hidden pixels are rejected before they are
// shaded), then alpha and additive ones farthest first (so they blend right).
TEST(SurfacePassOrder, OpaqueNearestFirstThenBlendedFarthestFirst) {
    Material::Shading opaque, alpha, additive;
    alpha.blend = BlendMode::Alpha;
    additive.blend = BlendMode::Additive;
    struct Placed {
        const char* name;
        const Material::Shading* shading;
        float z;
    };
    const Placed placed[] = {{"far wall", &opaque, 90},   {"near glow", &additive, 5},
                             {"far glass", &alpha, 80},   {"near wall", &opaque, 10},
                             {"far glow", &additive, 70}, {"near glass", &alpha, 20},
                             {"mid wall", &opaque, 40}};
    std::vector<SurfaceDraw> draws;
    for (const Placed& p : placed)
        draws.push_back({p.shading, nullptr, Mat4::identity(), {0, 0, p.z}});
    // Distances are taken from the origin, so z alone ranks the draws.
    std::size_t opaque_count = SurfacePass::sort(draws, {0, 0, 0});

    EXPECT_EQ(opaque_count, 3u);
    std::vector<std::string> order;
    for (const SurfaceDraw& d : draws) {
        for (const Placed& p : placed) {
            // A draw carries no name, so its z identifies it; two equal z values would add extra
            // names.
            if (p.z == d.center.z) order.push_back(p.name);
        }
    }
    // Blend mode outranks distance: near glass at 20 still precedes far glow at 70.
    EXPECT_EQ(order, (std::vector<std::string>{"near wall", "mid wall", "far wall", "far glass",
                                               "near glass", "far glow", "near glow"}));
}

} // namespace
} // namespace engine
