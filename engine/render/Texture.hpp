#pragma once
// Texture: RGBA8 pixels a material samples, tiled (UVs wrap), row 0 at the bottom.
// Content is generated, so the makers below draw the few patterns scenes use.

#include "engine/math/Color.hpp"
#include "engine/scene/Asset.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture : public Asset {
  public:
    static constexpr const char* kind = "texture";
    const char* asset_kind() const override { return kind; }

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4
    // Bump after changing `pixels` so the renderer uploads them again.
    std::uint64_t version = 0;
    // Nearest-pixel sampling keeps hard edges; linear for soft patterns.
    bool smooth = true;

    void set_pixel(int x, int y, Color color);
};

// One pixel of one colour (tiles to a plain surface).
std::shared_ptr<Texture> make_flat_texture(Color color);
// cells x cells squares of two colours over size x size pixels.
std::shared_ptr<Texture> make_checker_texture(int size, int cells, Color a, Color b);
// A soft round spot, white, its alpha smoothstepped to nothing at the rim
// (particles, markers, flares).
std::shared_ptr<Texture> make_spot_texture();
// Soft horizontal bands, `color` in the middle of each and `between` between
// them (clear black unless given), for glows, shimmer and ribbed surfaces.
std::shared_ptr<Texture> make_bands_texture(int size, int bands, Color color,
                                            Color between = Color{0, 0, 0, 0});

} // namespace engine
