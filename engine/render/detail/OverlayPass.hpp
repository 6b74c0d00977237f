#pragma once
// OverlayPass: the overlay's 2D triangles (Overlay.hpp) over the whole screen,
// after every camera, in the order they were added, alpha-blended with no
// depth test. One draw per batch; the overlay is emptied afterwards so the UI
// fills it afresh each frame.

#include "engine/render/GlContext.hpp"
#include "engine/render/detail/GpuCache.hpp"
#include "engine/overlay/Overlay.hpp"
#include "engine/render/RenderStats.hpp"
#include "engine/render/detail/ShaderProgram.hpp"
#include "engine/render/detail/StreamMeshes.hpp"

namespace engine {

class OverlayPass {
  public:
    // Throws std::runtime_error when the shader does not build on this driver.
    OverlayPass(bool gles, GpuCache& cache, StreamMeshes& stream);

    void draw(Overlay& overlay, PixelSize screen, RenderStats& stats);

  private:
    void begin(PixelSize screen);
    void draw_batch(const Overlay::Batch& batch, RenderStats& stats);

    ShaderProgram program_;
    GpuCache& cache_;
    StreamMeshes& stream_;
    // Stands in for a batch's missing texture: plain colour.
    std::shared_ptr<Texture> white_ = make_flat_texture(Color::white());
};

} // namespace engine
