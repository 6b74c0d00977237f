/*
 * Gathers the triangles of a world's enabled NavSurface components into one set in world space for
 * NavMesh::build. collect passes each mesh through valid_mesh first, because add_surface uses the
 * indices unchecked. The arrays grow together, one area per triangle, while min and max widen to
 * hold each vertex added.
 */
#include "engine/nav/NavGeometry.hpp"

#include "engine/core/Log.hpp"
#include "engine/nav/NavSurface.hpp"
#include "engine/scene/World.hpp"

#include <Recast.h>

#include <algorithm>

namespace engine {

namespace {

bool valid_mesh(const NavSurface& surface) {
    const Mesh* mesh = surface.mesh.get();
    if (!mesh || mesh->indices.size() < 3) {
        log_error("navigation surface on '", surface.object().name(),
                  "' has no mesh triangles; it is left out");
        return false;
    }
    for (std::uint32_t index : mesh->indices) {
        if (index < mesh->positions.size()) continue;
        log_error("navigation surface on '", surface.object().name(), "': index ", index,
                  " is past the mesh's ", mesh->positions.size(), " positions; it is left out");
        return false;
    }
    return true;
}

void add_surface(NavGeometry& g, const NavSurface& surface, float max_slope) {
    const Mesh& mesh = *surface.mesh;
    const Mat4& to_world = surface.transform().local_to_world();
    // Indices are shifted past the vertices already there: after a mesh of 24 vertices, index 0 of
    // the next becomes 24.
    int base = static_cast<int>(g.vertices.size() / 3);
    for (Vec3 p : mesh.positions) {
        Vec3 w = to_world.transform_point(p);
        float xyz[3] = {w.x, w.y, w.z};
        for (int k = 0; k < 3; ++k) {
            g.vertices.push_back(xyz[k]);
            g.min[k] = std::min(g.min[k], xyz[k]);
            g.max[k] = std::max(g.max[k], xyz[k]);
        }
    }
    std::size_t first = g.triangles.size() / 3;
    for (std::uint32_t index : mesh.indices)
        g.triangles.push_back(base + static_cast<int>(index));
    // One or two indices left over at the end are dropped: 7 indices make 2 triangles, and resize
    // cuts off the seventh.
    int count = static_cast<int>(mesh.indices.size() / 3);
    g.triangles.resize(first * 3 + static_cast<std::size_t>(count) * 3);
    // Triangles start out unwalkable. Those of a surface not marked walkable stay so, but still
    // enter the build as obstacles.
    g.areas.resize(first + static_cast<std::size_t>(count), RC_NULL_AREA);
    if (!surface.walkable) return;
    rcContext context(false);
    rcMarkWalkableTriangles(&context, max_slope, g.vertices.data(),
                            static_cast<int>(g.vertices.size() / 3), g.triangles.data() + first * 3,
                            count, g.areas.data() + first);
    g.any_walkable = true;
}

} // namespace

NavGeometry NavGeometry::collect(World& world, float max_slope) {
    NavGeometry g;
    for (NavSurface* surface : world.find_objects_of_type<NavSurface>()) {
        if (surface->enabled() && valid_mesh(*surface)) add_surface(g, *surface, max_slope);
    }
    return g;
}

} // namespace engine
