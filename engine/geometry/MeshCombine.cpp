/*
 * Appends each part's transformed vertices to one mesh and shifts its indices to match. Attributes
 * a part lacks are filled in, so the output arrays stay one entry per position.
 */
#include "engine/geometry/MeshCombine.hpp"

namespace engine {

namespace {

// The upper 3x3 of the inverse transpose: turns normals under any invertible matrix.
Mat4 normal_matrix(const Mat4& m) {
    Mat4 n = m.inverse().transposed();
    // Transposing the inverse moves its translation into the bottom row; clearing that leaves only
    // the 3x3 part.
    n.at(0, 3) = n.at(1, 3) = n.at(2, 3) = 0;
    n.at(3, 0) = n.at(3, 1) = n.at(3, 2) = 0;
    n.at(3, 3) = 1;
    return n;
}

void append(Mesh& out, const MeshPart& part) {
    const Mesh& in = *part.mesh;
    // Taken before any vertex is added: with 24 vertices already there, the part's index 2 becomes
    // 26.
    auto base = static_cast<std::uint32_t>(out.positions.size());
    Mat4 turn = normal_matrix(part.transform);
    for (std::size_t i = 0; i < in.positions.size(); ++i) {
        out.positions.push_back(part.transform.transform_point(in.positions[i]));
        out.normals.push_back(
            i < in.normals.size() ? turn.transform_vector(in.normals[i]).normalized() : Vec3{});
        out.colors.push_back((i < in.colors.size() ? in.colors[i] : Color::white()) * part.tint);
        out.uvs.push_back(i < in.uvs.size() ? in.uvs[i] : Vec2{});
    }
    for (std::uint32_t index : in.indices)
        out.indices.push_back(base + index);
}

} // namespace

Mesh combine_meshes(std::span<const MeshPart> parts) {
    Mesh out;
    for (const MeshPart& part : parts) {
        if (part.mesh) append(out, part);
    }
    return out;
}

} // namespace engine
