#pragma once
// WorldSpritePass: every enabled WorldSprite of the world as a quad facing a
// view's camera, unlit, depth-tested without depth writes. Alpha sprites are
// drawn farthest first, runs of the same picture as one mesh; additive ones
// after them.

#include "engine/math/Mat4.hpp"
#include "engine/render/RenderStats.hpp"
#include "engine/render/detail/StreamMeshes.hpp"
#include "engine/render/detail/SurfacePass.hpp"

namespace engine {

class World;

class WorldSpritePass {
  public:
    WorldSpritePass(SurfacePass& surfaces, StreamMeshes& stream);

    // `camera_pose` gives the quads' right and up directions; `alpha` the
    // interpolation of poses between physics steps.
    void draw(World& world, const Mat4& camera_pose, float alpha, RenderStats& stats);

  private:
    SurfacePass& surfaces_;
    StreamMeshes& stream_;
};

} // namespace engine
