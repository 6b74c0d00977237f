#pragma once
// ScaledView: the 3D view drawn at a fraction of the target's size into a
// framebuffer of its own and stretched over the target afterwards, so a slow
// device shades fewer pixels while the overlay drawn after it stays sharp.
// At scale 1 it steps aside and the view is drawn straight into the target.

#include "engine/render/detail/Framebuffer.hpp"
#include "engine/render/detail/RenderTarget.hpp"

#include <memory>

namespace engine {

class ScaledView {
  public:
    // The size the 3D view is drawn at this frame; when smaller than
    // `screen`, the view's framebuffer is bound (made again when it changes).
    PixelSize begin(PixelSize screen, float scale);
    // Stretches the view over the target when begin() bound the view's own
    // framebuffer, and leaves the target bound for the overlay.
    void end(const RenderTarget& target, PixelSize screen);

  private:
    std::unique_ptr<Framebuffer> view_;
    bool drawing_ = false;
};

} // namespace engine
