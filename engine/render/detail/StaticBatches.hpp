#pragma once
// StaticBatches: static renderers (scenery) merged into one GPU mesh per shading
// and square ground cell (by the centre of each renderer's box), so scenery
// costs a draw call per cell and material, and cells out of view are skipped whole.
//
// Each frame: add() every enabled static renderer, then update(). A group is
// merged again only when its members, their meshes, mesh versions or poses
// changed; unchanged groups keep their GPU mesh from earlier frames.

#include "engine/render/detail/Frustum.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/detail/SurfacePass.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class StaticBatches {
  public:
    explicit StaticBatches(float cell_size) : cell_size_(cell_size) {}

    void add(const MeshRenderer& renderer, Material::Shading shading);
    // Brings the merged meshes in line with this frame's add() calls.
    void update();
    void append_visible(const Frustum& frustum, std::vector<SurfaceDraw>& draws) const;

  private:
    struct Member {
        const MeshRenderer* renderer;
        Mat4 pose;
    };
    struct Pending {
        Material::Shading shading;
        int cell_x, cell_z;
        std::vector<Member> members;
    };
    struct Group {
        Material::Shading shading;
        int cell_x = 0, cell_z = 0;
        std::uint64_t signature = 0;
        Bounds bounds;
        std::unique_ptr<GpuMesh> gpu;
    };

    static std::uint64_t signature_of(const Pending& pending);
    Group* find_group(const Pending& pending);
    static Group merge(const Pending& pending, std::uint64_t signature,
                       std::unique_ptr<GpuMesh> gpu);

    float cell_size_;
    std::vector<Pending> pending_;
    std::vector<Group> groups_;
};

} // namespace engine
