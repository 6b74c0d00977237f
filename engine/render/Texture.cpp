/*
 * Paints small textures in code as RGBA bytes. Each maker sizes the pixel store first, then fills
 * it through set_pixel, which turns float colours into bytes.
 */
#include "engine/render/Texture.hpp"

#include "engine/math/Scalar.hpp"

#include <cmath>

namespace engine {

namespace {

// Clamped first, as a value above 1 would not fit a byte; 0.5 becomes 127.5 and rounds to 128.
std::uint8_t to_byte(float v) {
    return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f));
}

std::shared_ptr<Texture> blank(int size) {
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = size;
    texture->pixels.assign(static_cast<std::size_t>(size) * size * 4, 0);
    return texture;
}

} // namespace

// Does no range check: x and y must lie inside the texture, and `pixels` must already be sized.
void Texture::set_pixel(int x, int y, Color color) {
    std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    pixels[at] = to_byte(color.r);
    pixels[at + 1] = to_byte(color.g);
    pixels[at + 2] = to_byte(color.b);
    pixels[at + 3] = to_byte(color.a);
}

std::shared_ptr<Texture> make_flat_texture(Color color) {
    auto texture = blank(1);
    texture->set_pixel(0, 0, color);
    return texture;
}

std::shared_ptr<Texture> make_checker_texture(int size, int cells, Color a, Color b) {
    auto texture = blank(size);
    texture->smooth = false;
    int cell = size / (cells > 0 ? cells : 1);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            texture->set_pixel(x, y, ((x / cell + y / cell) % 2) ? b : a);
    }
    return texture;
}

std::shared_ptr<Texture> make_spot_texture() {
    auto texture = std::make_shared<Texture>();
    const int size = 32;
    texture->width = texture->height = size;
    texture->pixels.resize(size * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / size * 2 - 1,
                  dy = (static_cast<float>(y) + 0.5f) / size * 2 - 1;
            // Falls from nearly 1 at the centre to 0 at the rim and stays 0 in the corners. The
            // curve below eases both ends and keeps 0.5 at 0.5.
            float a = clamp01(1 - std::sqrt(dx * dx + dy * dy));
            texture->set_pixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
        }
    }
    return texture;
}

std::shared_ptr<Texture> make_bands_texture(int size, int bands, Color color, Color between) {
    auto texture = blank(size);
    for (int y = 0; y < size; ++y) {
        float phase = static_cast<float>(y) / static_cast<float>(size) * static_cast<float>(bands);
        // Squaring it below narrows the bright part. With 64 rows and 4 bands, row 0 has strength
        // 0, row 4 has 0.5 and so a blend of 0.25, and row 8 has 1.
        float strength = 0.5f - 0.5f * std::cos(2.0f * pi * phase);
        for (int x = 0; x < size; ++x)
            texture->set_pixel(x, y, lerp(between, color, strength * strength));
    }
    return texture;
}

} // namespace engine
