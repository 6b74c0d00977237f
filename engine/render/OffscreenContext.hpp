#pragma once
// OffscreenContext: a GL context with no window and no display, through EGL's
// surfaceless platform (Mesa's software rasteriser in CI and headless runs).
// The renderer draws into a framebuffer object of the given size.

#include "engine/render/GlContext.hpp"

#include <memory>

namespace engine {

class OffscreenContext final : public GlContext {
  public:
    // Makes the context current and loads the GL entry points. Throws
    // SizeTooLarge when the driver cannot draw pictures of that size, and
    // std::runtime_error saying which EGL step failed (no EGL, no surfaceless
    // platform, no GL 3.3 / GLES 3.0 context), so tests fail loudly.
    static std::unique_ptr<OffscreenContext> create(PixelSize size);
    ~OffscreenContext() override;

    bool is_gles() const override { return gles_; }
    bool has_window() const override { return false; }
    PixelSize drawable_size() const override { return size_; }
    // Waits for the frame's GPU work, so a long run never queues frames up.
    void present() override;

  private:
    OffscreenContext() = default;

    void* display_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    PixelSize size_;
};

} // namespace engine
