/*
 * Builds an offscreen target from two renderbuffers attached to one framebuffer object, and frees
 * the three GL names together. Construction and destruction both need the context current.
 */
#include "engine/render/detail/Framebuffer.hpp"

#include "engine/render/detail/Gl.hpp"

#include <stdexcept>

namespace engine {

Framebuffer::Framebuffer(PixelSize size) : size_(size) {
    gl::GenFramebuffers(1, &fbo_);
    gl::GenRenderbuffers(1, &color_);
    gl::GenRenderbuffers(1, &depth_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, color_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
    // One packed buffer holds 24 bits of depth and 8 of stencil, so a single attachment serves
    // both.
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.width, size.height);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                depth_);
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // A constructor that throws gets no destructor call, so the names must be freed here.
        release();
        throw std::runtime_error("offscreen framebuffer is incomplete");
    }
}

Framebuffer::~Framebuffer() {
    release();
}

void Framebuffer::bind() const {
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void Framebuffer::release() {
    gl::DeleteFramebuffers(1, &fbo_);
    gl::DeleteRenderbuffers(1, &color_);
    gl::DeleteRenderbuffers(1, &depth_);
    // GL ignores name 0 when deleting, so zeroed names make a repeated release() harmless.
    fbo_ = color_ = depth_ = 0;
}

} // namespace engine
