#pragma once
// SurfacePass: draws meshes with the surface shader (Shaders.hpp): the opaque
// and blended surfaces of a view, and meshes other passes build (particles).
//
// Per frame: set_environment() once; per camera: set_view(), sort(), then
// draw() the opaque part and, after the sky, the blended part. Opaque surfaces
// go nearest first, so the depth test rejects the pixels they hide before
// they are shaded; alpha-blended and additive ones farthest first and without
// depth writes, so nearer glass and glows blend over farther ones.
//
// The shader is built once per set of features a shading uses (a main
// texture, a light map, ripples, lighting, additive blending), on first use:
// what a surface does not use costs its pixels nothing.

#include "engine/render/Material.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/RenderStats.hpp"
#include "engine/render/detail/GpuCache.hpp"
#include "engine/render/detail/ShaderProgram.hpp"

#include <array>
#include <cstdint>
#include <memory>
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

    // The variant a shading is drawn with: a bit per feature it uses.
    static unsigned features_of(const Material::Shading& shading);
    static constexpr unsigned feature_count = 5;

  private:
    struct Variant {
        std::unique_ptr<ShaderProgram> program;
        std::uint64_t uniforms_version = 0; // of the frame and view uniforms it holds
    };

    // Makes the variant current, bringing its frame and view uniforms up to date.
    ShaderProgram& use(unsigned features);
    void apply(ShaderProgram& program, const Material::Shading& shading);
    void bind_textures(const Material::Shading& shading);

    bool gles_;
    GpuCache& cache_;
    std::array<Variant, 1u << feature_count> variants_;
    std::uint64_t uniforms_version_ = 1;
    Environment env_;
    float time_ = 0;
    Mat4 view_proj_ = Mat4::identity();
    Vec3 eye_;
};

} // namespace engine
