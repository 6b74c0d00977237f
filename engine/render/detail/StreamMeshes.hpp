#pragma once
// StreamMeshes: GPU meshes refilled every frame (merged moving meshes,
// particles, the overlay). Kept from frame to frame so their buffers are
// reused rather than made and freed each time; rewind() at the start of a frame.

#include "engine/render/detail/GpuMesh.hpp"

#include <memory>
#include <vector>

namespace engine {

class StreamMeshes {
  public:
    void rewind() { used_ = 0; }

    // A mesh not yet handed out this frame; its old contents are to be replaced.
    GpuMesh& next() {
        if (used_ == pool_.size()) pool_.push_back(std::make_unique<GpuMesh>());
        return *pool_[used_++];
    }

  private:
    std::vector<std::unique_ptr<GpuMesh>> pool_;
    std::size_t used_ = 0;
};

} // namespace engine
