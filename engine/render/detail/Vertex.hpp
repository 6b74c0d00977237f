#pragma once
// Vertex: what the GPU gets per vertex (24 bytes). Normals are not sent: the
// surface shader takes each face's normal from the screen-space slope of its
// world position, which is exactly flat shading.

#include "engine/geometry/Mesh.hpp"
#include "engine/math/Mat4.hpp"

#include <cstdint>
#include <vector>

namespace engine {

struct Vertex {
    Vec3 position;
    std::uint8_t color[4];
    Vec2 uv;
};

// A vertex with its colour clamped to 0..1 and rounded to bytes.
Vertex make_vertex(Vec3 position, Color color, Vec2 uv);

// Appends the mesh's vertices, moved by `transform` and tinted, and its indices.
void append_vertices(const Mesh& mesh, const Mat4& transform, Color tint,
                     std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices);

} // namespace engine
