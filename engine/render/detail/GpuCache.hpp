#pragma once
// GpuCache: the GPU copies of the textures and meshes drawn, keyed by the
// object's address. A copy is uploaded again when the object's `version`
// changes, or when the address now belongs to a new object. prune(), once a
// frame after drawing, frees the copies whose object is gone and that were not
// used that frame. Needs a current context while alive.

#include "engine/geometry/Mesh.hpp"
#include "engine/render/detail/GpuMesh.hpp"
#include "engine/overlay/Overlay.hpp"
#include "engine/render/Texture.hpp"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class GpuCache {
  public:
    GpuCache() = default;
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;
    ~GpuCache();

    // GL texture names.
    unsigned texture(const std::shared_ptr<Texture>& texture);
    unsigned texture(const std::shared_ptr<const OverlayTexture>& texture);
    const GpuMesh& mesh(const std::shared_ptr<Mesh>& mesh);
    void prune();

  private:
    struct Pixels {
        int width, height;
        const std::uint8_t* data;
        std::uint64_t version;
        bool smooth;
    };
    struct TextureCopy {
        std::weak_ptr<const void> owner;
        std::uint64_t version = 0;
        unsigned id = 0;
        bool used = false;
    };
    struct MeshCopy {
        std::weak_ptr<const Mesh> owner;
        std::uint64_t version = 0;
        std::unique_ptr<GpuMesh> gpu;
        bool used = false;
    };

    unsigned texture(const std::shared_ptr<const void>& owner, const Pixels& pixels);
    void prune_textures();
    void prune_meshes();

    std::unordered_map<const void*, TextureCopy> textures_;
    std::unordered_map<const Mesh*, MeshCopy> meshes_;
};

} // namespace engine
