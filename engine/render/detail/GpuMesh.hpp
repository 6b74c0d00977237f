#pragma once
// GpuMesh: vertices and indices in GL buffers, drawn as triangles. Needs a
// current context; made and destroyed only by the Renderer.

#include "engine/render/detail/Vertex.hpp"

#include <cstdint>
#include <span>

namespace engine {

class GpuMesh {
  public:
    GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    ~GpuMesh();

    // Replaces the contents; `streaming` for data refilled every frame.
    void upload(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                bool streaming);
    void draw() const;
    std::size_t triangle_count() const { return index_count_ / 3; }

  private:
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t index_count_ = 0;
};

} // namespace engine
