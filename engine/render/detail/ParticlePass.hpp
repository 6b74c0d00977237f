#pragma once
// ParticlePass: every enabled ParticleSystem's particles as squares facing the
// camera, with a soft round spot texture, unlit. Drawn after a view's surfaces:
// the alpha ones (smoke) as one mesh, then the additive ones (flames, flashes)
// as another, both without depth writes so particles never hide each other.

#include "engine/render/RenderStats.hpp"
#include "engine/render/detail/StreamMeshes.hpp"
#include "engine/render/detail/SurfacePass.hpp"

namespace engine {

class World;

class ParticlePass {
  public:
    ParticlePass(SurfacePass& surfaces, StreamMeshes& stream);

    // `camera_pose` gives the squares' right and up directions.
    void draw(World& world, const Mat4& camera_pose, RenderStats& stats);

  private:
    SurfacePass& surfaces_;
    StreamMeshes& stream_;
    std::shared_ptr<Texture> spot_;
};

} // namespace engine
