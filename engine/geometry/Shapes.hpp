#pragma once
// Procedural shapes: low-poly, flat-shaded meshes centred on the origin.
//
// Every face has its own vertices (flat shading), one colour, outward normals
// and planar UVs spanning 0..1 across the shape, so scrolling texture offsets
// and ripples have something to move over. Round shapes take a segment count;
// Y is the axis of cylinders and cones.

#include "engine/geometry/Mesh.hpp"
#include "engine/math/Vec2.hpp"

#include <initializer_list>

namespace engine {

Mesh make_box(Vec3 size, Color color = Color::white());
// A rectangle in the XZ plane facing +Y, split into cells (for hills and ripples).
Mesh make_plane(Vec2 size, int cells_x = 1, int cells_z = 1, Color color = Color::white());
Mesh make_cylinder(float radius, float height, int segments = 12, Color color = Color::white());
// Base at y = -height / 2, apex at +height / 2.
Mesh make_cone(float radius, float height, int segments = 12, Color color = Color::white());
Mesh make_sphere(float radius, int rings = 8, int segments = 12, Color color = Color::white());
// A ramp: full height at the back (-Z), sloping down to the front edge (+Z) on the bottom.
Mesh make_wedge(Vec3 size, Color color = Color::white());

// Appends one flat convex polygon (3 or more corners, in order around it) facing `outward`.
void add_face(Mesh& mesh, std::initializer_list<Vec3> corners, Vec3 outward, Color color);

} // namespace engine
