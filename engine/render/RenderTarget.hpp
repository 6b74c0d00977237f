#pragma once
// RenderTarget: where frames are drawn. A window context draws into the
// window's own framebuffer; an offscreen one into a framebuffer object of ours,
// made on the first frame and made again whenever the drawable size changes.

#include "engine/render/GlContext.hpp"

namespace engine {

class RenderTarget {
  public:
    explicit RenderTarget(const GlContext& context) : context_(context) {}
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    // Binds the target for drawing a frame of `size`. Throws std::runtime_error
    // when the driver cannot make the offscreen framebuffer.
    void bind(PixelSize size);
    // Binds the last frame's framebuffer for reading its pixels.
    void bind_for_reading() const;

  private:
    void make_framebuffer(PixelSize size);
    void release();

    const GlContext& context_;
    unsigned fbo_ = 0, color_buffer_ = 0, depth_buffer_ = 0;
    PixelSize size_;
};

} // namespace engine
