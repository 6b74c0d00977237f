#pragma once
// DynamicBatches: a frame's moving renderers, at their interpolated poses.
// Meshes of up to `vertex_limit` vertices are merged with the others of the
// same shading into one streamed mesh, since many small moving meshes would
// otherwise cost a draw call each; bigger ones, where merging costs more than a
// call, are drawn on their own from the GPU cache, moved by their pose.
//
// Each frame: clear(), add() every enabled moving renderer, upload(), then
// append_visible() for each view.

#include "engine/render/detail/Frustum.hpp"
#include "engine/render/detail/GpuCache.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/detail/StreamMeshes.hpp"
#include "engine/render/detail/SurfacePass.hpp"

#include <cstddef>
#include <vector>

namespace engine {

class DynamicBatches {
  public:
    DynamicBatches(std::size_t vertex_limit, GpuCache& cache, StreamMeshes& stream);

    void clear();
    void add(const MeshRenderer& renderer, Material::Shading shading, const Mat4& pose);
    // Sends the merged meshes to the GPU; after the last add() of the frame.
    void upload();
    void append_visible(const Frustum& frustum, std::vector<SurfaceDraw>& draws) const;

  private:
    struct Batch {
        Material::Shading shading;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        Bounds bounds;
        const GpuMesh* gpu = nullptr;
    };
    struct LargeDraw {
        Material::Shading shading;
        const GpuMesh* gpu;
        Mat4 pose;
        Bounds bounds;
    };

    Batch& batch_for(Material::Shading shading, const Bounds& bounds);

    std::size_t vertex_limit_;
    GpuCache& cache_;
    StreamMeshes& stream_;
    std::vector<Batch> batches_;
    std::vector<LargeDraw> large_draws_;
};

} // namespace engine
