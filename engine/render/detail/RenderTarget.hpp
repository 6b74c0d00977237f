#pragma once
// RenderTarget: where frames are drawn. A window context draws into the
// window's own framebuffer; an offscreen one into a framebuffer object of ours,
// made on the first frame and made again whenever the drawable size changes.

#include "engine/render/GlContext.hpp"
#include "engine/render/detail/Framebuffer.hpp"

#include <memory>

namespace engine {

class RenderTarget {
  public:
    explicit RenderTarget(const GlContext& context) : context_(context) {}
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Binds the target for drawing a frame of `size`. Throws std::runtime_error
    // when the driver cannot make the offscreen framebuffer.
    void bind(PixelSize size);
    // Binds the last frame's framebuffer for reading its pixels.
    void bind_for_reading() const;
    // The GL name of the framebuffer frames are drawn into (0: the window's).
    unsigned framebuffer_id() const;

  private:
    const GlContext& context_;
    std::unique_ptr<Framebuffer> offscreen_;
};

} // namespace engine
