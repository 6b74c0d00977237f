/*
 * Words the error for a size that can't be had, such as "8192x8192 is larger than the largest size
 * offered, 4096x4096", and keeps both sizes for the catcher.
 */
#include "engine/render/GlContext.hpp"

#include <string>

namespace engine {

namespace {

std::string size_text(PixelSize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

} // namespace

SizeTooLarge::SizeTooLarge(PixelSize asked, PixelSize largest)
    : std::runtime_error(size_text(asked) + " is larger than the largest size offered, " +
                         size_text(largest)),
      asked(asked), largest(largest) {}

} // namespace engine
