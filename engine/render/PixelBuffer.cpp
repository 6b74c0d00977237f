#include "engine/render/PixelBuffer.hpp"

#include <stb_image_write.h>

#include <stdexcept>

namespace engine {

void save_png(const PixelBuffer& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0)
        throw std::runtime_error("cannot write an empty image to " + path);
    // Hand the rows over bottom-up with a negative stride: the file gets the top row first.
    int stride = image.width * 4;
    const std::uint8_t* last_row =
        image.pixels.data() + static_cast<std::size_t>(image.height - 1) * stride;
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, last_row, -stride))
        throw std::runtime_error("cannot write " + path);
}

} // namespace engine
