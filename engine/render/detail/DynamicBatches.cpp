/*
 * Sorts moving meshes into merged batches, one per distinct shading, and large meshes drawn
 * separately. Small meshes have their pose baked into the vertices on the CPU, while large ones
 * keep it for the draw. Visibility is then tested per batch or large mesh, not per small mesh.
 */
#include "engine/render/detail/DynamicBatches.hpp"

#include "engine/render/detail/WorldBounds.hpp"

#include <algorithm>

namespace engine {

DynamicBatches::DynamicBatches(std::size_t vertex_limit, GpuCache& cache, StreamMeshes& stream)
    : vertex_limit_(vertex_limit), cache_(cache), stream_(stream) {}

void DynamicBatches::clear() {
    batches_.clear();
    large_draws_.clear();
}

void DynamicBatches::add(const MeshRenderer& renderer, Material::Shading shading,
                         const Mat4& pose) {
    const Mesh& mesh = *renderer.mesh;
    Bounds bounds = transformed_bounds(mesh.bounds(), pose);
    if (mesh.positions.size() > vertex_limit_) {
        // The cached GPU copy stays in the mesh's own space, so a new pose needs no new upload.
        large_draws_.push_back({std::move(shading), &cache_.mesh(renderer.mesh), pose, bounds});
        return;
    }
    Batch& batch = batch_for(std::move(shading), bounds);
    append_vertices(mesh, pose, Color::white(), batch.vertices, batch.indices);
    // For a batch just begun this merges the bounds with themselves, which changes nothing.
    batch.bounds = merged_bounds(batch.bounds, bounds);
}

void DynamicBatches::upload() {
    for (Batch& batch : batches_) {
        GpuMesh& gpu = stream_.next();
        gpu.upload(batch.vertices, batch.indices, true);
        batch.gpu = &gpu;
    }
}

void DynamicBatches::append_visible(const Frustum& frustum, std::vector<SurfaceDraw>& draws) const {
    for (const Batch& b : batches_) {
        // Identity, because the vertices already include their poses. The draws point into this
        // object's lists, so they must be used before the next clear() or add().
        if (frustum.sees(b.bounds))
            draws.push_back({&b.shading, b.gpu, Mat4::identity(), b.bounds.center()});
    }
    for (const LargeDraw& d : large_draws_) {
        if (frustum.sees(d.bounds)) draws.push_back({&d.shading, d.gpu, d.pose, d.bounds.center()});
    }
}

// The batch of this shading, begun with `bounds` when it is the first such mesh.
DynamicBatches::Batch& DynamicBatches::batch_for(Material::Shading shading, const Bounds& bounds) {
    auto found = std::find_if(batches_.begin(), batches_.end(),
                              [&](const Batch& b) { return b.shading == shading; });
    if (found != batches_.end()) return *found;
    // Starting from the first mesh's real bounds keeps an empty box from stretching the merged
    // one.
    batches_.push_back({std::move(shading), {}, {}, bounds});
    return batches_.back();
}

} // namespace engine
