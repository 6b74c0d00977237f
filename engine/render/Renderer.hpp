#pragma once
// Renderer: the system that draws the world, once a frame in World's render
// step (skipped headless: a headless world simply has no Renderer). It only
// conducts; each step below is one class of this folder.
//
// Each frame:
//   1. bind the target (RenderTarget), or at a render scale under 1 the
//      smaller framebuffer the 3D view is drawn into (ScaledView); set the
//      sun, sky and fog of the first RenderSettings (SurfacePass, SkyPass),
//      clear to the horizon colour;
//   2. sort the enabled MeshRenderers: static ones into StaticBatches (merged
//      by shading and by 500-unit ground cell, re-merged only when changed),
//      moving ones into DynamicBatches (small meshes merged by shading every
//      frame, large ones one call each), then upload what changed;
//   3. for every enabled camera, lowest depth first, into its rect:
//      a. opaque surfaces, nearest first, then the sky gradient where none is
//         (SkyPass), then alpha-blended and additive ones farthest first
//         without depth writes (SurfacePass); cells and meshes outside the
//         view (Frustum) are skipped;
//      b. particles, alpha then additive, as camera-facing squares (ParticlePass);
//      c. world sprites (health bars, markers, flares), camera-facing quads,
//         depth-tested, farthest first (WorldSpritePass);
//      and at a render scale under 1 the 3D view is stretched over the frame;
//   4. the overlay (2D screen triangles, in the order added) over everything
//      (OverlayPass), after which it is emptied for the next frame's UI;
//   5. free GPU copies of textures and meshes that are gone (GpuCache), and
//      present the frame.
//
// Moving things are drawn at Transform::interpolated_local_to_world(alpha),
// cameras included, so motion made in physics steps looks smooth at any
// display rate; static renderers at their true pose.

#include "engine/overlay/Overlay.hpp"
#include "engine/render/GlContext.hpp"
#include "engine/render/PixelBuffer.hpp"
#include "engine/render/RenderStats.hpp"
#include "engine/scene/System.hpp"

#include <cstddef>
#include <memory>

namespace engine {

class Renderer : public System {
  public:
    // Meshes with up to this many vertices are merged with others of the same
    // shading each frame; bigger ones are drawn on their own.
    static constexpr std::size_t merge_vertex_limit = 1024;
    static constexpr float static_cell_size = 500;
    static constexpr float min_render_scale = 0.25f;

    using Stats = RenderStats;

    // Throws std::runtime_error when the shaders do not build on this driver.
    explicit Renderer(std::unique_ptr<GlContext> context);
    ~Renderer() override;

    void render(World& world, float alpha) override;

    // Filled by the UI each frame; drawn over the scene and emptied by render().
    Overlay& overlay() { return overlay_; }
    PixelSize size() const;
    const Stats& stats() const { return stats_; }

    // The 3D view's resolution as a fraction of the frame's (the overlay always
    // has the full one), brought into [min_render_scale, 1]; 1 at first.
    void set_render_scale(float scale);
    float render_scale() const { return render_scale_; }

    // The last frame's pixels.
    PixelBuffer read_pixels() const;
    // Waits until the GPU has finished every frame drawn so far (for timing).
    void finish() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Overlay overlay_;
    Stats stats_;
    float render_scale_ = 1;
};

} // namespace engine
