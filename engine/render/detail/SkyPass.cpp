/*
 * Draws the sky from a triangle without vertex data. The colours and sun that set_environment()
 * writes stay in the program, so it must run before the first draw() and again only when they
 * change; draw() adds the view's matrix.
 */
#include "engine/render/detail/SkyPass.hpp"

#include "engine/render/detail/Gl.hpp"
#include "engine/render/detail/Shaders.hpp"

namespace engine {

SkyPass::SkyPass(bool gles) : program_(shaders::sky_vertex, shaders::sky_fragment, gles) {
    gl::GenVertexArrays(1, &empty_vao_);
}

SkyPass::~SkyPass() {
    gl::DeleteVertexArrays(1, &empty_vao_);
}

void SkyPass::set_environment(const Environment& env) {
    program_.use();
    program_.set("u_sun_dir", env.sun_direction.normalized());
    program_.set("u_sun_color", env.sun_color);
    program_.set("u_horizon", env.sky_horizon);
    program_.set("u_zenith", env.sky_zenith);
}

void SkyPass::draw(const Mat4& view_proj, RenderStats& stats) {
    program_.use();
    program_.set("u_inverse_view_proj", view_proj.inverse());
    // At the far plane, depth-tested: only pixels no surface covered are shaded.
    gl::Enable(GL_DEPTH_TEST);
    // The triangle's depth is 1, so against a buffer cleared to 1 GL_LESS would reject every
    // pixel.
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    gl::BindVertexArray(empty_vao_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    stats.count_draw(1);
    gl::DepthMask(GL_TRUE);
}

} // namespace engine
