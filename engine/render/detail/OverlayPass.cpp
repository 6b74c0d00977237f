/*
 * Turns the overlay's batches into draw calls on top of the finished frame. draw() has begin() set
 * the viewport, blend state and shader once, then expands each batch into an indexed mesh from the
 * shared stream pool. Depth testing comes back on at the end and the overlay is emptied, so its
 * batches must be complete before the call.
 */
#include "engine/render/detail/OverlayPass.hpp"

#include "engine/render/detail/Gl.hpp"
#include "engine/render/detail/Shaders.hpp"

namespace engine {

OverlayPass::OverlayPass(bool gles, GpuCache& cache, StreamMeshes& stream)
    : program_(shaders::overlay_vertex, shaders::overlay_fragment, gles), cache_(cache),
      stream_(stream) {}

void OverlayPass::draw(Overlay& overlay, PixelSize screen, RenderStats& stats) {
    begin(screen);
    for (const Overlay::Batch& batch : overlay.batches())
        draw_batch(batch, stats);
    gl::Enable(GL_DEPTH_TEST);
    overlay.clear();
}

void OverlayPass::begin(PixelSize screen) {
    gl::Viewport(0, 0, screen.width, screen.height);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    // A translucent panel over the frame must not make the frame itself translucent.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    // The vertex shader divides positions by this size, so overlay coordinates share its units: at
    // width 800, x = 400 lands in the middle.
    program_.set("u_screen",
                 Vec2{static_cast<float>(screen.width), static_cast<float>(screen.height)});
    program_.set("u_texture", 0);
    gl::ActiveTexture(GL_TEXTURE0);
}

void OverlayPass::draw_batch(const Overlay::Batch& batch, RenderStats& stats) {
    // Leaving here also avoids taking a stream mesh and counting a draw for nothing.
    if (batch.triangles.size() < 3) return;
    gl::BindTexture(GL_TEXTURE_2D,
                    batch.texture ? cache_.texture(batch.texture) : cache_.texture(white_));
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (const OverlayVertex& v : batch.triangles) {
        // One index per vertex, none shared: 7 vertices give indices 0 to 6, cut below to 0 to 5.
        indices.push_back(static_cast<std::uint32_t>(vertices.size()));
        vertices.push_back(make_vertex({v.position.x, v.position.y, 0}, v.color, v.uv));
    }
    // A stray vertex or two past the last whole triangle is not drawn.
    indices.resize(indices.size() / 3 * 3);
    GpuMesh& gpu = stream_.next();
    gpu.upload(vertices, indices, true);
    gpu.draw();
    stats.count_draw(gpu.triangle_count());
}

} // namespace engine
