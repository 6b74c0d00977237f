/*
 * Draws meshes with the surface shader, in a variant chosen by the features of each shading.
 * set_environment() and set_view() only store values and raise uniforms_version_; use() binds a
 * variant, building it when first needed, and uploads the stored values if it has not seen that
 * version. apply() then sets what belongs to the shading: uniforms, textures, blending and
 * culling. Both setters must come before the drawing, and lists with blended surfaces should go
 * through sort() first.
 */
#include "engine/render/detail/SurfacePass.hpp"

#include "engine/render/detail/Gl.hpp"
#include "engine/render/detail/Shaders.hpp"

#include <algorithm>
#include <string>
#include <utility>

namespace engine {

namespace {

// Opaque surfaces go first so that their depth can hide the blended ones behind them.
int order_of(BlendMode blend) {
    return blend == BlendMode::Opaque ? 0 : blend == BlendMode::Alpha ? 1 : 2;
}

bool draws_before(const SurfaceDraw& a, const SurfaceDraw& b, Vec3 eye) {
    int oa = order_of(a.shading->blend), ob = order_of(b.shading->blend);
    if (oa != ob) return oa < ob;
    // Squared distances sort the same way as distances and need no square root.
    float da = (a.center - eye).sqr_length(), db = (b.center - eye).sqr_length();
    // Opaque goes near to far, so hidden pixels fail the depth test before shading; blended goes
    // far to near, as each layer mixes with what lies behind it. Of squared distances 4 and 9, the
    // 4 is first among opaque draws and last among blended ones.
    return oa == 0 ? da < db : da > db;
}

void set_blend(BlendMode blend) {
    if (blend == BlendMode::Opaque) {
        gl::Disable(GL_BLEND);
        gl::DepthMask(GL_TRUE);
        return;
    }
    gl::Enable(GL_BLEND);
    // Without depth writes a blended surface cannot hide another one drawn after it.
    gl::DepthMask(GL_FALSE);
    // Alpha sums as coverage, so blending over an opaque frame leaves it opaque.
    if (blend == BlendMode::Additive)
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Separate bits, so that their sum can serve as the key into variants_: a textured and lit shading
// gives 1 + 8 = 9.
constexpr unsigned textured = 1, light_mapped = 2, rippled = 4, lit = 8, additive = 16;

// The names must match the #ifdef tests in surface_fragment. Features 9 give the lines for
// TEXTURED and LIT.
std::string defines_for(unsigned features) {
    std::string defines;
    const std::pair<unsigned, const char*> names[] = {{textured, "TEXTURED"},
                                                      {light_mapped, "LIGHT_MAPPED"},
                                                      {rippled, "RIPPLED"},
                                                      {lit, "LIT"},
                                                      {additive, "ADDITIVE"}};
    for (const auto& [bit, name] : names) {
        if (features & bit) defines += std::string("#define ") + name + "\n";
    }
    return defines;
}

void set_culling(bool double_sided) {
    if (double_sided) {
        gl::Disable(GL_CULL_FACE);
    } else {
        gl::Enable(GL_CULL_FACE);
    }
}

} // namespace

// The plain variant is built now, so a driver that cannot build the shader fails here.
SurfacePass::SurfacePass(bool gles, GpuCache& cache) : gles_(gles), cache_(cache) {
    use(0);
}

unsigned SurfacePass::features_of(const Material::Shading& s) {
    return (s.main_texture ? textured : 0) | (s.light_map ? light_mapped : 0) |
           (s.bump > 0 ? rippled : 0) | (s.lit ? lit : 0) |
           (s.blend == BlendMode::Additive ? additive : 0);
}

void SurfacePass::set_environment(const Environment& env, float time) {
    env_ = env;
    time_ = time;
    // Makes every variant already built out of date at once; each catches up when next used.
    ++uniforms_version_;
}

void SurfacePass::set_view(const Mat4& view_proj, Vec3 eye) {
    view_proj_ = view_proj;
    eye_ = eye;
    ++uniforms_version_;
}

ShaderProgram& SurfacePass::use(unsigned features) {
    Variant& v = variants_[features];
    if (!v.program) {
        v.program = std::make_unique<ShaderProgram>(
            shaders::surface_vertex, shaders::surface_fragment, gles_, defines_for(features));
    }
    ShaderProgram& p = *v.program;
    p.use();
    // Uniform values live in the program, so each variant remembers the version it last received.
    // Switching between variants within one view then uploads nothing twice.
    if (v.uniforms_version == uniforms_version_) return p;
    v.uniforms_version = uniforms_version_;
    p.set("u_sun_dir", env_.sun_direction.normalized());
    p.set("u_sun_color", env_.sun_color);
    p.set("u_horizon", env_.sky_horizon);
    p.set("u_zenith", env_.sky_zenith);
    // An unlit variant has no use for the ambient colours; their location is then -1 and the write
    // does nothing.
    p.set("u_ambient_sky", env_.ambient_sky);
    p.set("u_ambient_ground", env_.ambient_ground);
    p.set("u_fog", Vec2{env_.fog_start, env_.fog_end});
    p.set("u_time", time_);
    // These units must agree with the ones bind_textures() fills.
    p.set("u_main_tex", 0);
    p.set("u_light_tex", 1);
    p.set("u_view_proj", view_proj_);
    p.set("u_camera", eye_);
    return p;
}

std::size_t SurfacePass::sort(std::vector<SurfaceDraw>& draws, Vec3 eye) {
    // A stable sort keeps draws at equal distance in the order given, so they do not swap places
    // from frame to frame.
    std::stable_sort(draws.begin(), draws.end(), [eye](const SurfaceDraw& a, const SurfaceDraw& b) {
        return draws_before(a, b, eye);
    });
    // The sort put the opaque draws in front, so a binary search finds where they end. The result
    // is their count, and also the index of the first blended draw.
    auto opaque = std::partition_point(draws.begin(), draws.end(), [](const SurfaceDraw& d) {
        return d.shading->blend == BlendMode::Opaque;
    });
    return static_cast<std::size_t>(opaque - draws.begin());
}

void SurfacePass::draw(std::span<const SurfaceDraw> draws, RenderStats& stats) {
    const Material::Shading* applied = nullptr;
    ShaderProgram* program = nullptr;
    for (const SurfaceDraw& d : draws) {
        // Shadings are compared by value, so neighbours with equal ones share a single setup even
        // when they are separate objects. The null start forces a setup for the first draw.
        if (!applied || !(*applied == *d.shading)) {
            program = &use(features_of(*d.shading));
            apply(*program, *d.shading);
        }
        applied = d.shading;
        program->set("u_model", d.model);
        d.gpu->draw();
        stats.count_draw(d.gpu->triangle_count());
    }
}

void SurfacePass::draw_mesh(const Material::Shading& shading, const GpuMesh& gpu,
                            RenderStats& stats) {
    // Sets up everything on each call, since no shading is remembered between calls.
    ShaderProgram& program = use(features_of(shading));
    apply(program, shading);
    program.set("u_model", Mat4::identity());
    gpu.draw();
    stats.count_draw(gpu.triangle_count());
}

void SurfacePass::apply(ShaderProgram& program, const Material::Shading& s) {
    program.set("u_tint", s.tint);
    program.set("u_emission", s.emission);
    program.set("u_main_offset", s.main_offset);
    program.set("u_light_offset", s.light_offset);
    program.set("u_bump", s.bump);
    bind_textures(s);
    set_blend(s.blend);
    set_culling(s.double_sided);
}

// A variant reads only the textures the shading has.
void SurfacePass::bind_textures(const Material::Shading& s) {
    if (s.main_texture) {
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, cache_.texture(s.main_texture));
    }
    // With no light map, unit 1 keeps its earlier texture, which does no harm because the variant
    // has no LIGHT_MAPPED code to read it.
    if (s.light_map) {
        gl::ActiveTexture(GL_TEXTURE1);
        gl::BindTexture(GL_TEXTURE_2D, cache_.texture(s.light_map));
    }
}

} // namespace engine
