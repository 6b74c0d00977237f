#pragma once
// Framebuffer: an offscreen target of one size, an RGBA8 colour buffer and a
// depth-stencil buffer, freed with it. Offscreen frames and pictures of
// models draw into one.

#include "engine/render/GlContext.hpp"

namespace engine {

class Framebuffer {
  public:
    // Makes it and leaves it bound. Throws std::runtime_error when the driver
    // cannot make it complete.
    explicit Framebuffer(PixelSize size);
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;
    ~Framebuffer();

    void bind() const;
    unsigned id() const { return fbo_; }
    PixelSize size() const { return size_; }

  private:
    void release();

    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    PixelSize size_;
};

} // namespace engine
