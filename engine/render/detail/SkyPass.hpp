#pragma once
// SkyPass: the sky gradient (Shaders.hpp), one full-screen triangle at the far
// plane drawn after a view's opaque surfaces, depth-tested, so only the pixels
// no surface covers are shaded.

#include "engine/render/RenderSettings.hpp"
#include "engine/render/RenderStats.hpp"
#include "engine/render/detail/ShaderProgram.hpp"

namespace engine {

class SkyPass {
  public:
    // Throws std::runtime_error when the shader does not build on this driver.
    explicit SkyPass(bool gles);
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;
    ~SkyPass();

    void set_environment(const Environment& env);
    // After the opaque surfaces, before the blended ones; leaves depth testing
    // and depth writes on, as the surfaces want them.
    void draw(const Mat4& view_proj, RenderStats& stats);

  private:
    ShaderProgram program_;
    // The triangle's corners come from gl_VertexID, but core GL needs a bound array.
    unsigned empty_vao_ = 0;
};

} // namespace engine
