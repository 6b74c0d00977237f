#pragma once
// Renderer: the system that draws the world, once a frame in World's render
// step (skipped headless: a headless world simply has no Renderer).
//
// Each frame, for every enabled camera (lowest depth first, into its rect):
//   1. the sky gradient;
//   2. opaque surfaces: static renderers merged by shading and by 500-unit
//      ground cell, small moving meshes merged by shading every frame, large
//      moving meshes one call each; cells and large meshes outside the view
//      are skipped;
//   3. alpha-blended and additive surfaces, farthest first, without depth writes;
//   4. particles (alpha, then additive) as camera-facing squares.
// Then the overlay (2D screen triangles, in the order added) over everything,
// after which the overlay is emptied for the next frame's UI.
//
// Moving things are drawn at Transform::interpolated_local_to_world(alpha),
// cameras included, so motion made in physics steps looks smooth at any
// display rate; static renderers at their true pose.

#include "engine/render/GlContext.hpp"
#include "engine/render/PixelBuffer.hpp"
#include "engine/render/Overlay.hpp"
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

    struct Stats {
        int draw_calls = 0;
        std::size_t triangles = 0;
    };

    // Throws std::runtime_error when the shaders do not build on this driver.
    explicit Renderer(std::unique_ptr<GlContext> context);
    ~Renderer() override;

    void render(World& world, float alpha) override;

    // Filled by the UI each frame; drawn over the scene and emptied by render().
    Overlay& overlay() { return overlay_; }
    PixelSize size() const;
    const Stats& stats() const { return stats_; }

    // The last frame's pixels.
    PixelBuffer read_pixels() const;
    // Waits until the GPU has finished every frame drawn so far (for timing).
    void finish() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Overlay overlay_;
    Stats stats_;
};

} // namespace engine
