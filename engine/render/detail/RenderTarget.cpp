/*
 * Picks the window's framebuffer or an offscreen one at each bind(), and keeps the offscreen one
 * while the size holds.
 */
#include "engine/render/detail/RenderTarget.hpp"

#include "engine/render/detail/Gl.hpp"

namespace engine {

void RenderTarget::bind(PixelSize size) {
    if (context_.has_window()) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    if (offscreen_ && offscreen_->size().width == size.width &&
        offscreen_->size().height == size.height) {
        offscreen_->bind();
        return;
    }
    // Freed before the new one is made, so the two never hold memory together.
    offscreen_.reset();
    offscreen_ = std::make_unique<Framebuffer>(size);
}

unsigned RenderTarget::framebuffer_id() const {
    // Also 0 for an offscreen context before its first bind().
    return !context_.has_window() && offscreen_ ? offscreen_->id() : 0;
}

void RenderTarget::bind_for_reading() const {
    if (!context_.has_window() && offscreen_) offscreen_->bind();
}

} // namespace engine
