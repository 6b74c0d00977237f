/*
 * Flattens a mesh into world-ready vertices, tinted and packed, and appends them to arrays the
 * caller owns, so several meshes can share one buffer.
 */
#include "engine/render/Vertex.hpp"

#include <cmath>

namespace engine {

namespace {

std::uint8_t to_byte(float v) {
    // Clamping first keeps the cast in range; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f));
}

} // namespace

void append_vertices(const Mesh& mesh, const Mat4& transform, Color tint,
                     std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) {
    // Taken before anything is pushed: after 4 existing vertices, mesh index 2 becomes 6.
    auto base = static_cast<std::uint32_t>(vertices.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        Color c = (i < mesh.colors.size() ? mesh.colors[i] : Color::white()) * tint;
        Vertex v{transform.transform_point(mesh.positions[i]),
                 {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)},
                 i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{}};
        vertices.push_back(v);
    }
    for (std::uint32_t index : mesh.indices)
        indices.push_back(base + index);
}

} // namespace engine
