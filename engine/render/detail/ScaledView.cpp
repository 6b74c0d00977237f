/*
 * Wraps the drawing of the 3D view. begin() picks the size and binds a smaller framebuffer when
 * the scale calls for one; end() copies its colour onto the target with linear filtering. drawing_
 * carries the choice from one to the other, so each end() belongs to the begin() before it.
 */
#include "engine/render/detail/ScaledView.hpp"

#include "engine/render/detail/Gl.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

int scaled(int pixels, float scale) {
    // Rounds to the nearest pixel but keeps at least 1: 1080 at 0.7 gives 756.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * scale)));
}

} // namespace

PixelSize ScaledView::begin(PixelSize screen, float scale) {
    PixelSize view{scaled(screen.width, scale), scaled(screen.height, scale)};
    // Compared after rounding, so a scale above 1, or too near 1 to lose a pixel, draws straight
    // into the target.
    drawing_ = view.width < screen.width || view.height < screen.height;
    if (!drawing_) {
        view_.reset(); // a scale back at 1 keeps no second frame's memory
        return screen;
    }
    if (view_ && view_->size().width == view.width && view_->size().height == view.height) {
        view_->bind();
    } else {
        view_.reset();
        view_ = std::make_unique<Framebuffer>(view);
    }
    return view;
}

void ScaledView::end(const RenderTarget& target, PixelSize screen) {
    if (!drawing_) return;
    PixelSize view = view_->size();
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, view_->id());
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer_id());
    // The scissor test clips blits too, and would leave part of the target unfilled.
    gl::Disable(GL_SCISSOR_TEST);
    gl::BlitFramebuffer(0, 0, view.width, view.height, 0, 0, screen.width, screen.height,
                        GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl::BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer_id());
}

} // namespace engine
