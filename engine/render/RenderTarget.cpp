/*
 * Chooses the framebuffer a frame is drawn into: number 0 for a window, otherwise one built from a
 * colour and a depth-stencil renderbuffer. bind comes first in a frame and builds or replaces the
 * offscreen one as needed; bind_for_reading then uses what it left. A nonzero `fbo_` marks that
 * the GL objects exist.
 */
#include "engine/render/RenderTarget.hpp"

#include "engine/render/Gl.hpp"

#include <stdexcept>

namespace engine {

// Deletes GL objects, so the context must still exist at this point.
RenderTarget::~RenderTarget() {
    release();
}

void RenderTarget::bind(PixelSize size) {
    if (context_.has_window()) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    if (fbo_ && size_.width == size.width && size_.height == size.height) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
        return;
    }
    // Either the size changed or nothing was made yet; in the second case release does nothing.
    release();
    make_framebuffer(size);
}

void RenderTarget::bind_for_reading() const {
    if (!context_.has_window() && fbo_) gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void RenderTarget::make_framebuffer(PixelSize size) {
    gl::GenFramebuffers(1, &fbo_);
    gl::GenRenderbuffers(1, &color_buffer_);
    gl::GenRenderbuffers(1, &depth_buffer_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, color_buffer_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depth_buffer_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.width, size.height);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                color_buffer_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                depth_buffer_);
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("offscreen framebuffer is incomplete");
    size_ = size;
}

void RenderTarget::release() {
    if (!fbo_) return;
    gl::DeleteFramebuffers(1, &fbo_);
    gl::DeleteRenderbuffers(1, &color_buffer_);
    gl::DeleteRenderbuffers(1, &depth_buffer_);
    // Zeroing the names makes a second release do nothing and tells bind to build anew.
    fbo_ = color_buffer_ = depth_buffer_ = 0;
}

} // namespace engine
