#pragma once
// HeightField: terrain heights on a regular grid over an x/z rectangle, and
// the flat-shaded mesh built from them.
//
// Corner (i, j) sits at x = min.x + i * size.x / cells_x, z = min.y + j *
// size.y / cells_z; heights are stored row by row along x, (cells_x + 1) *
// (cells_z + 1) of them. Each cell is two triangles facing up, split along
// the diagonal from corner (i, j) to (i + 1, j + 1), each with its own three
// vertices, its face normal and one colour; UVs span 0..1 over the rectangle.
// This is the one builder of terrain meshes: drawn, walked on and collided with.

#include "engine/geometry/Mesh.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vec2.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class HeightField {
  public:
    using HeightFunction = std::function<float(float x, float z)>;
    using Paint = std::function<Color(Vec3 centre, Vec3 normal)>;

    // Throws std::invalid_argument for no cells, an empty rectangle, or a
    // height array of the wrong length.
    HeightField(Vec2 min, Vec2 size, int cells_x, int cells_z, std::vector<float> heights);
    HeightField(Vec2 min, Vec2 size, int cells_x, int cells_z, const HeightFunction& height);

    int cells_x() const { return cells_x_; }
    int cells_z() const { return cells_z_; }
    float height(int i, int j) const { return heights_[index(i, j)]; }
    Vec3 corner(int i, int j) const;
    // Heights between corners follow the mesh's triangles.
    float height_at(float x, float z) const;

    // White faces without a paint function.
    std::shared_ptr<Mesh> build_mesh(const Paint& paint = {}) const;

  private:
    std::size_t index(int i, int j) const {
        return static_cast<std::size_t>(j) * static_cast<std::size_t>(cells_x_ + 1) +
               static_cast<std::size_t>(i);
    }

    Vec2 min_;
    Vec2 size_;
    int cells_x_;
    int cells_z_;
    std::vector<float> heights_;
};

} // namespace engine
