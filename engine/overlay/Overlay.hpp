#pragma once
// Overlay: 2D triangles in screen pixels (from the bottom left), textured and
// tinted, drawn over the 3D scene in the order they were added. The UI fills
// it each frame; the renderer draws it and empties it. No GL here.

#include "engine/math/Color.hpp"
#include "engine/math/Vec2.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// RGBA8 pixels, row 0 at the bottom. Bump `version` after changing `pixels`
// so the renderer uploads them again.
struct OverlayTexture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint64_t version = 0;
};

struct OverlayVertex {
    Vec2 position; // pixels from the bottom left
    Vec2 uv;       // 0..1 across the texture
    Color color;   // multiplies the texture
};

class Overlay {
  public:
    struct Batch {
        std::shared_ptr<const OverlayTexture> texture; // null: plain colour
        std::vector<OverlayVertex> triangles;          // three vertices each
    };

    // Consecutive triangles with the same texture share a batch.
    void add(const std::shared_ptr<const OverlayTexture>& texture,
             std::span<const OverlayVertex> triangles) {
        if (batches_.empty() || batches_.back().texture != texture)
            batches_.push_back({texture, {}});
        auto& out = batches_.back().triangles;
        out.insert(out.end(), triangles.begin(), triangles.end());
    }

    const std::vector<Batch>& batches() const { return batches_; }
    void clear() { batches_.clear(); }

  private:
    std::vector<Batch> batches_;
};

} // namespace engine
