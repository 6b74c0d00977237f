// The generated band texture: its colour in the middle of each band and the
// colour between them, the same along every row.

#include "engine/render/Texture.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace engine {
namespace {

using Rgba = std::array<int, 4>;

Rgba pixel(const Texture& t, int x, int y) {
    const std::uint8_t* p = &t.pixels[static_cast<std::size_t>((y * t.width + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
}

struct BandsCase {
    const char* name;
    bool between_given;
    Rgba middle, gap;
};

class BandsTexture : public ::testing::TestWithParam<BandsCase> {};

// Four bands over 64 rows: row 8 is the middle of the first, row 0 between bands.
TEST_P(BandsTexture, RunsFromTheColourBetweenToTheColourInTheMiddle) {
    const BandsCase& c = GetParam();
    Color colour = Color::rgb(200, 100, 40);
    auto t = c.between_given ? make_bands_texture(64, 4, colour, Color::rgb(110, 110, 110))
                             : make_bands_texture(64, 4, colour);
    EXPECT_EQ(pixel(*t, 0, 8), c.middle);
    EXPECT_EQ(pixel(*t, 0, 0), c.gap);
    EXPECT_EQ(pixel(*t, 0, 16), c.gap);
    for (int y : {0, 5, 8})
        EXPECT_EQ(pixel(*t, 37, y), pixel(*t, 0, y)) << "row " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Between, BandsTexture,
    ::testing::Values(BandsCase{"ClearBlack", false, {200, 100, 40, 255}, {0, 0, 0, 0}},
                      BandsCase{"Grey", true, {200, 100, 40, 255}, {110, 110, 110, 255}}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace engine
