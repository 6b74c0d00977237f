#pragma once
// The one-line message for a --size the display or the GL driver cannot hold.

#include "engine/render/GlContext.hpp"

#include <string>

namespace app {

// "--size WxH <what>; the largest it offers is AxB".
inline std::string too_large_size(const engine::SizeTooLarge& error, const std::string& what) {
    auto text = [](engine::PixelSize size) {
        return std::to_string(size.width) + "x" + std::to_string(size.height);
    };
    return "--size " + text(error.asked) + " " + what + "; the largest it offers is " +
           text(error.largest);
}

} // namespace app
