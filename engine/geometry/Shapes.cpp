/*
 * Builds each shape as a series of flat polygons handed to add_face, which settles winding and
 * normal and splits them into triangles. The builders therefore list corners in either direction
 * around a face and pass a rough outward vector. Except for the plane, which works out its own,
 * UVs come from fill_uvs once every face is in place, because they depend on the extent of the
 * whole mesh.
 */
#include "engine/geometry/Shapes.hpp"

#include "engine/math/Scalar.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// UVs by projecting onto the plane the face mostly faces, scaled to the shape's extent.
Vec2 planar_uv(Vec3 p, Vec3 n, Vec3 extent) {
    Vec3 a{std::fabs(n.x), std::fabs(n.y), std::fabs(n.z)};
    // The floor of 1e-6 avoids dividing by zero on a shape with no thickness, where a coordinate
    // of 0 then maps to 0.5. For a box 4 wide, x = -2 gives 0 and x = 1 gives 0.75.
    Vec3 q{p.x / std::max(extent.x, 1e-6f) + 0.5f, p.y / std::max(extent.y, 1e-6f) + 0.5f,
           p.z / std::max(extent.z, 1e-6f) + 0.5f};
    // Ties go to y first, then x, so a face sloping at exactly 45 degrees is projected from above.
    if (a.y >= a.x && a.y >= a.z) return {q.x, q.z};
    if (a.x >= a.z) return {q.z, q.y};
    return {q.x, q.y};
}

void fill_uvs(Mesh& mesh) {
    Vec3 extent = mesh.bounds().size();
    mesh.uvs.resize(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
        mesh.uvs[i] = planar_uv(mesh.positions[i], mesh.normals[i], extent);
}

Vec3 ring_point(float radius, float y, int i, int segments) {
    float a = 2.0f * pi * static_cast<float>(i) / static_cast<float>(segments);
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

} // namespace

// The normal comes from the first three corners alone, so these must not lie on one line, and the
// others must share their plane. Fewer than three corners add nothing.
void add_face(Mesh& mesh, std::initializer_list<Vec3> corners, Vec3 outward, Color color) {
    std::vector<Vec3> c(corners);
    if (c.size() < 3) return;
    Vec3 normal = cross(c[1] - c[0], c[2] - c[0]).normalized();
    // Corners given the other way round face inward: reverse them.
    if (dot(normal, outward) < 0) {
        std::reverse(c.begin(), c.end());
        // The normal was computed from the old order, so it has to flip along with the corners.
        normal = -normal;
    }
    auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (Vec3 p : c) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(normal);
        mesh.colors.push_back(color);
    }
    // A fan around the first corner, which is why the polygon must be convex: four corners give
    // (0, 1, 2) and (0, 2, 3).
    for (std::uint32_t i = 1; i + 1 < c.size(); ++i) {
        mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
    }
}

Mesh make_box(Vec3 size, Color color) {
    Vec3 h = size * 0.5f;
    Mesh m;
    // Turns signs into corners: for size (2, 4, 6), p(-1, 1, 1) is (-1, 2, 3).
    auto p = [h](float x, float y, float z) { return Vec3{x * h.x, y * h.y, z * h.z}; };
    add_face(m, {p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1)}, Vec3::up(), color);
    add_face(m, {p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1)}, Vec3::down(), color);
    add_face(m, {p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1)}, Vec3::right(), color);
    add_face(m, {p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1)}, Vec3::left(), color);
    add_face(m, {p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1)}, Vec3::forward(), color);
    add_face(m, {p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1)}, Vec3::back(), color);
    fill_uvs(m);
    return m;
}

Mesh make_plane(Vec2 size, int cells_x, int cells_z, Color color) {
    // At least one cell each way, since the counts are divisors below.
    cells_x = std::max(cells_x, 1);
    cells_z = std::max(cells_z, 1);
    Mesh m;
    float dx = size.x / static_cast<float>(cells_x), dz = size.y / static_cast<float>(cells_z);
    for (int j = 0; j < cells_z; ++j) {
        for (int i = 0; i < cells_x; ++i) {
            float x0 = -size.x * 0.5f + dx * static_cast<float>(i),
                  z0 = -size.y * 0.5f + dz * static_cast<float>(j);
            add_face(m, {{x0, 0, z0}, {x0, 0, z0 + dz}, {x0 + dx, 0, z0 + dz}, {x0 + dx, 0, z0}},
                     Vec3::up(), color);
        }
    }
    m.uvs.resize(m.positions.size());
    for (std::size_t i = 0; i < m.positions.size(); ++i)
        m.uvs[i] = {m.positions[i].x / size.x + 0.5f, m.positions[i].z / size.y + 0.5f};
    return m;
}

Mesh make_cylinder(float radius, float height, int segments, Color color) {
    segments = std::max(segments, 3);
    float y = height * 0.5f;
    Mesh m;
    for (int i = 0; i < segments; ++i) {
        Vec3 a = ring_point(radius, -y, i, segments), b = ring_point(radius, -y, i + 1, segments);
        Vec3 c = ring_point(radius, y, i + 1, segments), d = ring_point(radius, y, i, segments);
        // The sum of the two bottom corners, without y, points out through the middle of this
        // side.
        add_face(m, {a, b, c, d}, Vec3{a.x + b.x, 0, a.z + b.z}, color);
        add_face(m, {{0, y, 0}, d, c}, Vec3::up(), color);
        add_face(m, {{0, -y, 0}, a, b}, Vec3::down(), color);
    }
    fill_uvs(m);
    return m;
}

Mesh make_cone(float radius, float height, int segments, Color color) {
    segments = std::max(segments, 3);
    float y = height * 0.5f;
    Mesh m;
    for (int i = 0; i < segments; ++i) {
        Vec3 a = ring_point(radius, -y, i, segments), b = ring_point(radius, -y, i + 1, segments);
        // The slant goes out by radius while it drops by height, so height outward plus radius up
        // is square to it: for 3 and 4, 3 * 4 - 4 * 3 = 0. add_face uses only its direction
        // relative to the face.
        Vec3 side = Vec3{a.x + b.x, 0, a.z + b.z}.normalized() * height + Vec3{0, radius, 0};
        add_face(m, {a, b, {0, y, 0}}, side, color);
        add_face(m, {{0, -y, 0}, a, b}, Vec3::down(), color);
    }
    fill_uvs(m);
    return m;
}

Mesh make_sphere(float radius, int rings, int segments, Color color) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    auto point = [&](int ring, int i) {
        // Runs from 0 at the top pole to pi at the bottom; with 8 rings, ring 4 is the equator.
        float polar = pi * static_cast<float>(ring) / static_cast<float>(rings);
        Vec3 p = ring_point(radius * std::sin(polar), radius * std::cos(polar), i, segments);
        return p;
    };
    Mesh m;
    for (int r = 0; r < rings; ++r) {
        for (int i = 0; i < segments; ++i) {
            Vec3 a = point(r, i), b = point(r, i + 1), c = point(r + 1, i + 1), d = point(r + 1, i);
            // The sphere is centred on the origin, so the sum of a face's corners points outward.
            Vec3 out = a + b + c + d;
            if (r == 0) {
                // At the top pole a and b are the same point. A quad starting with them would have
                // a zero first edge and so no usable normal.
                add_face(m, {a, c, d}, out, color);
            } else if (r == rings - 1) {
                // At the bottom pole c and d meet, give or take rounding, so one triangle covers
                // the face.
                add_face(m, {a, b, c}, out, color);
            } else {
                add_face(m, {a, b, c, d}, out, color);
            }
        }
    }
    fill_uvs(m);
    return m;
}

Mesh make_wedge(Vec3 size, Color color) {
    Vec3 h = size * 0.5f;
    Vec3 bl{-h.x, -h.y, -h.z}, br{h.x, -h.y, -h.z}, fl{-h.x, -h.y, h.z}, fr{h.x, -h.y, h.z};
    Vec3 tl{-h.x, h.y, -h.z}, tr{h.x, h.y, -h.z};
    Mesh m;
    add_face(m, {bl, br, fr, fl}, Vec3::down(), color);
    add_face(m, {bl, tl, tr, br}, Vec3::back(), color);
    // Square to the slope: for height 2 and depth 6 the slope runs along (0, -2, 6), and its dot
    // product with (0, 6, 2) is 0.
    add_face(m, {tl, fl, fr, tr}, Vec3{0, size.z, size.y}, color);
    add_face(m, {bl, fl, tl}, Vec3::left(), color);
    add_face(m, {br, tr, fr}, Vec3::right(), color);
    fill_uvs(m);
    return m;
}

} // namespace engine
