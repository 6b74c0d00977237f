#pragma once
// SurfacePass: draws meshes with the surface shader (Shaders.hpp): the opaque
// and blended surfaces of a view, and meshes other passes build (particles).
//
// Per frame: set_environment() once; per camera: set_view(), sort(), then
// draw() the opaque part and, after the sky, the blended part. Opaque surfaces
// go nearest first, so the depth test rejects the pixels they hide before
// they are shaded; alpha-blended and additive ones farthest first and without
// depth writes, so nearer glass and glows blend over farther ones.

#include "engine/render/detail/GpuCache.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/RenderStats.hpp"
#include "engine/render/detail/ShaderProgram.hpp"

#include <span>
#include <vector>

namespace engine {

// One mesh to draw this view: with its shading, at `model`; `center` (world) orders blending.
struct SurfaceDraw {
    const Material::Shading* shading;
    const GpuMesh* gpu;
    Mat4 model;
    Vec3 center;
};

class SurfacePass {
  public:
    // Throws std::runtime_error when the shader does not build on this driver.
    SurfacePass(bool gles, GpuCache& cache);

    void set_environment(const Environment& env, float time);
    void set_view(const Mat4& view_proj, Vec3 eye);
    // Sorts `draws` into drawing order (see above); returns how many are opaque (they come first).
    static std::size_t sort(std::vector<SurfaceDraw>& draws, Vec3 eye);
    void draw(std::span<const SurfaceDraw> draws, RenderStats& stats);
    // Draws one mesh with its own shading, at its world coordinates.
    void draw_mesh(const Material::Shading& shading, const GpuMesh& gpu, RenderStats& stats);

  private:
    void apply(const Material::Shading& shading);
    void bind_textures(const Material::Shading& shading);

    ShaderProgram program_;
    GpuCache& cache_;
    // Stand-ins for a missing main texture (no change) and light map (no light).
    std::shared_ptr<Texture> white_ = make_flat_texture(Color::white());
    std::shared_ptr<Texture> black_ = make_flat_texture(Color::black());
};

} // namespace engine
