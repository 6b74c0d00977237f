#pragma once
// GlContext: a current GL context to draw with, from a window or offscreen.
//
// One context per process at a time: the GL entry points (Gl.hpp) are process
// wide and are loaded for whichever context was made last.

#include <stdexcept>

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The size asked for is more than the display or the GL driver can hold.
struct SizeTooLarge : std::runtime_error {
    SizeTooLarge(PixelSize asked, PixelSize largest);
    PixelSize asked;
    PixelSize largest; // the largest it offers
};

class GlContext {
  public:
    virtual ~GlContext() = default;

    // True for GLES (phones): shaders are compiled with the ES version line.
    virtual bool is_gles() const = 0;
    // True when drawing goes to a window's own framebuffer; false when the
    // renderer must draw into a framebuffer object of its own.
    virtual bool has_window() const = 0;
    virtual PixelSize drawable_size() const = 0;
    // Shows the finished frame (swaps a window's buffers; nothing offscreen).
    virtual void present() = 0;
};

} // namespace engine
