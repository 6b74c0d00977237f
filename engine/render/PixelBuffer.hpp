#pragma once
// PixelBuffer: RGBA8 pixels read back from a frame, row 0 at the bottom (as GL reads them).

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4

    const std::uint8_t* pixel(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

// Writes a PNG with the top row first, as viewers expect. Throws
// std::runtime_error naming the path when it cannot be written.
void save_png(const PixelBuffer& image, const std::string& path);

} // namespace engine
