/*
 * Keeps terrain heights on a grid, answers height queries between the corners and builds the
 * flat-shaded mesh. Both constructors run check_grid before any count or spacing is worked out
 * from the arguments. One adopts a ready array, the other samples a function at the x and z that
 * corner() gives, which are also the mesh's vertex positions. height_at and build_mesh cut each
 * cell along the same diagonal, so a change to the split in one must be made in the other.
 */
#include "engine/geometry/HeightField.hpp"

#include "engine/math/Scalar.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

void check_grid(Vec2 size, int cells_x, int cells_z) {
    if (cells_x < 1 || cells_z < 1) {
        throw std::invalid_argument("height field needs at least one cell each way, got " +
                                    std::to_string(cells_x) + " x " + std::to_string(cells_z));
    }
    // Written as a negated comparison so that NaN is refused too; `size.x <= 0` would let it
    // through.
    if (!(size.x > 0) || !(size.y > 0))
        throw std::invalid_argument("height field needs a rectangle of positive size");
}

void add_triangle(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, const HeightField::Paint& paint) {
    Vec3 normal = cross(b - a, c - a).normalized();
    Color color = paint ? paint((a + b + c) / 3.0f, normal) : Color::white();
    for (Vec3 p : {a, b, c}) {
        // The size is read before the position is pushed, so it is the number of the vertex about
        // to be added.
        mesh.indices.push_back(static_cast<std::uint32_t>(mesh.positions.size()));
        mesh.positions.push_back(p);
        mesh.normals.push_back(normal);
        mesh.colors.push_back(color);
    }
}

Vec2 rectangle_uv(Vec3 p, Vec2 min, Vec2 size) {
    return {(p.x - min.x) / size.x, (p.z - min.y) / size.y};
}

} // namespace

HeightField::HeightField(Vec2 min, Vec2 size, int cells_x, int cells_z, std::vector<float> heights)
    : min_(min), size_(size), cells_x_(cells_x), cells_z_(cells_z), heights_(std::move(heights)) {
    check_grid(size, cells_x, cells_z);
    // Corners outnumber cells by one each way: 2 x 3 cells need 3 * 4 = 12 heights.
    std::size_t expected =
        static_cast<std::size_t>(cells_x + 1) * static_cast<std::size_t>(cells_z + 1);
    if (heights_.size() != expected) {
        throw std::invalid_argument("height field of " + std::to_string(cells_x) + " x " +
                                    std::to_string(cells_z) + " cells needs " +
                                    std::to_string(expected) + " heights, got " +
                                    std::to_string(heights_.size()));
    }
}

HeightField::HeightField(Vec2 min, Vec2 size, int cells_x, int cells_z,
                         const HeightFunction& height)
    : min_(min), size_(size), cells_x_(cells_x), cells_z_(cells_z) {
    check_grid(size, cells_x, cells_z);
    heights_.resize(static_cast<std::size_t>(cells_x + 1) * static_cast<std::size_t>(cells_z + 1));
    for (int j = 0; j <= cells_z; ++j) {
        for (int i = 0; i <= cells_x; ++i) {
            // Only x and z matter here; y is still the 0 left by resize.
            Vec3 c = corner(i, j);
            heights_[index(i, j)] = height(c.x, c.z);
        }
    }
}

Vec3 HeightField::corner(int i, int j) const {
    float x = min_.x + size_.x / static_cast<float>(cells_x_) * static_cast<float>(i);
    float z = min_.y + size_.y / static_cast<float>(cells_z_) * static_cast<float>(j);
    return {x, heights_.empty() ? 0 : heights_[index(i, j)], z};
}

float HeightField::height_at(float x, float z) const {
    // Position measured in cells; a point outside the rectangle is clamped and gets the height at
    // its edge.
    float u = clamp((x - min_.x) / size_.x * static_cast<float>(cells_x_), 0.0f,
                    static_cast<float>(cells_x_));
    float v = clamp((z - min_.y) / size_.y * static_cast<float>(cells_z_), 0.0f,
                    static_cast<float>(cells_z_));
    // On the far edge u equals cells_x_, so with 4 cells i stays 3 and s becomes 1, which keeps
    // corner i + 1 inside the grid.
    int i = std::min(static_cast<int>(u), cells_x_ - 1);
    int j = std::min(static_cast<int>(v), cells_z_ - 1);
    float s = u - static_cast<float>(i);
    float t = v - static_cast<float>(j);
    float h00 = height(i, j), h10 = height(i + 1, j), h01 = height(i, j + 1),
          h11 = height(i + 1, j + 1);
    // The cell's diagonal runs from (i, j) to (i + 1, j + 1).
    if (s >= t) return h00 + (h10 - h00) * s + (h11 - h10) * t;
    // Here s < t: go along z first, then x. With h00 = 0, h01 = 2, h11 = 6, s = 0.25 and t = 0.5
    // the result is 0 + 2 * 0.5 + 4 * 0.25 = 2. Where s equals t both formulas reduce to h00 +
    // (h11 - h00) * s, so there is no step at the diagonal.
    return h00 + (h01 - h00) * t + (h11 - h01) * s;
}

std::shared_ptr<Mesh> HeightField::build_mesh(const Paint& paint) const {
    auto mesh = std::make_shared<Mesh>();
    std::size_t vertices =
        static_cast<std::size_t>(cells_x_) * static_cast<std::size_t>(cells_z_) * 6;
    mesh->positions.reserve(vertices);
    mesh->normals.reserve(vertices);
    mesh->colors.reserve(vertices);
    mesh->indices.reserve(vertices);
    mesh->uvs.reserve(vertices);
    for (int j = 0; j < cells_z_; ++j) {
        for (int i = 0; i < cells_x_; ++i) {
            Vec3 p00 = corner(i, j), p10 = corner(i + 1, j), p01 = corner(i, j + 1),
                 p11 = corner(i + 1, j + 1);
            // This corner order makes the normals point up: for a flat cell, cross((0, 0, dz),
            // (dx, 0, dz)) has y = dz * dx.
            add_triangle(*mesh, p00, p01, p11, paint);
            add_triangle(*mesh, p00, p11, p10, paint);
        }
    }
    for (Vec3 p : mesh->positions)
        mesh->uvs.push_back(rectangle_uv(p, min_, size_));
    return mesh;
}

} // namespace engine
