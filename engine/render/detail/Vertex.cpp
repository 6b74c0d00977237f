/*
 * Turns mesh data into the GPU's vertex layout, appending to lists that can already hold other
 * meshes.
 */
#include "engine/render/detail/Vertex.hpp"

#include <cmath>

namespace engine {

namespace {

std::uint8_t to_byte(float v) {
    // Clamping comes first so that the cast cannot wrap: 1.2 gives 255, and 0.5 gives 127.5,
    // rounded to 128.
    return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f));
}

} // namespace

Vertex make_vertex(Vec3 position, Color color, Vec2 uv) {
    return {position, {to_byte(color.r), to_byte(color.g), to_byte(color.b), to_byte(color.a)}, uv};
}

void append_vertices(const Mesh& mesh, const Mat4& transform, Color tint,
                     std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) {
    // Taken before the first push: with 10 vertices already there, mesh index 2 becomes 12.
    auto base = static_cast<std::uint32_t>(vertices.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        Color c = (i < mesh.colors.size() ? mesh.colors[i] : Color::white()) * tint;
        vertices.push_back(make_vertex(transform.transform_point(mesh.positions[i]), c,
                                       i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{}));
    }
    for (std::uint32_t index : mesh.indices)
        indices.push_back(base + index);
}

} // namespace engine
