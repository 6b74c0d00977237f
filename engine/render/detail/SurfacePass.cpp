#include "engine/render/detail/SurfacePass.hpp"

#include "engine/render/detail/Gl.hpp"
#include "engine/render/detail/Shaders.hpp"

#include <algorithm>

namespace engine {

namespace {

int order_of(BlendMode blend) {
    return blend == BlendMode::Opaque ? 0 : blend == BlendMode::Alpha ? 1 : 2;
}

bool draws_before(const SurfaceDraw& a, const SurfaceDraw& b, Vec3 eye) {
    int oa = order_of(a.shading->blend), ob = order_of(b.shading->blend);
    if (oa != ob) return oa < ob;
    float da = (a.center - eye).sqr_length(), db = (b.center - eye).sqr_length();
    return oa == 0 ? da < db : da > db;
}

void set_blend(BlendMode blend) {
    if (blend == BlendMode::Opaque) {
        gl::Disable(GL_BLEND);
        gl::DepthMask(GL_TRUE);
        return;
    }
    gl::Enable(GL_BLEND);
    gl::DepthMask(GL_FALSE);
    // Alpha sums as coverage, so blending over an opaque frame leaves it opaque.
    if (blend == BlendMode::Additive)
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void set_culling(bool double_sided) {
    if (double_sided) {
        gl::Disable(GL_CULL_FACE);
    } else {
        gl::Enable(GL_CULL_FACE);
    }
}

} // namespace

SurfacePass::SurfacePass(bool gles, GpuCache& cache)
    : program_(shaders::surface_vertex, shaders::surface_fragment, gles), cache_(cache) {}

void SurfacePass::set_environment(const Environment& env, float time) {
    program_.use();
    program_.set("u_sun_dir", env.sun_direction.normalized());
    program_.set("u_sun_color", env.sun_color);
    program_.set("u_horizon", env.sky_horizon);
    program_.set("u_zenith", env.sky_zenith);
    program_.set("u_ambient_sky", env.ambient_sky);
    program_.set("u_ambient_ground", env.ambient_ground);
    program_.set("u_fog", Vec2{env.fog_start, env.fog_end});
    program_.set("u_time", time);
    program_.set("u_main_tex", 0);
    program_.set("u_light_tex", 1);
}

void SurfacePass::set_view(const Mat4& view_proj, Vec3 eye) {
    program_.use();
    program_.set("u_view_proj", view_proj);
    program_.set("u_camera", eye);
}

std::size_t SurfacePass::sort(std::vector<SurfaceDraw>& draws, Vec3 eye) {
    std::stable_sort(draws.begin(), draws.end(), [eye](const SurfaceDraw& a, const SurfaceDraw& b) {
        return draws_before(a, b, eye);
    });
    auto opaque = std::partition_point(draws.begin(), draws.end(), [](const SurfaceDraw& d) {
        return d.shading->blend == BlendMode::Opaque;
    });
    return static_cast<std::size_t>(opaque - draws.begin());
}

void SurfacePass::draw(std::span<const SurfaceDraw> draws, RenderStats& stats) {
    if (draws.empty()) return;
    program_.use();
    const Material::Shading* applied = nullptr;
    for (const SurfaceDraw& d : draws) {
        if (!applied || !(*applied == *d.shading)) apply(*d.shading);
        applied = d.shading;
        program_.set("u_model", d.model);
        d.gpu->draw();
        stats.count_draw(d.gpu->triangle_count());
    }
}

void SurfacePass::draw_mesh(const Material::Shading& shading, const GpuMesh& gpu,
                            RenderStats& stats) {
    program_.use();
    apply(shading);
    program_.set("u_model", Mat4::identity());
    gpu.draw();
    stats.count_draw(gpu.triangle_count());
}

void SurfacePass::apply(const Material::Shading& s) {
    program_.set("u_tint", s.tint);
    program_.set("u_emission", s.emission);
    program_.set("u_main_offset", s.main_offset);
    program_.set("u_light_offset", s.light_offset);
    program_.set("u_bump", s.bump);
    program_.set("u_lit", s.lit ? 1.0f : 0.0f);
    program_.set("u_additive", s.blend == BlendMode::Additive ? 1.0f : 0.0f);
    bind_textures(s);
    set_blend(s.blend);
    set_culling(s.double_sided);
}

void SurfacePass::bind_textures(const Material::Shading& s) {
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, cache_.texture(s.main_texture ? s.main_texture : white_));
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, cache_.texture(s.light_map ? s.light_map : black_));
}

} // namespace engine
