#pragma once
// Merging meshes: each part's vertices moved by its own matrix into one mesh,
// so a group of parts draws in one call.

#include "engine/geometry/Mesh.hpp"
#include "engine/math/Mat4.hpp"

#include <span>

namespace engine {

struct MeshPart {
    const Mesh* mesh = nullptr;
    Mat4 transform;              // part space to the merged mesh's space
    Color tint = Color::white(); // multiplies the part's vertex colours
};

// Normals follow each matrix's inverse transpose; a part without colours
// counts as white, without UVs as (0, 0). Parts with no mesh are skipped.
Mesh combine_meshes(std::span<const MeshPart> parts);

} // namespace engine
