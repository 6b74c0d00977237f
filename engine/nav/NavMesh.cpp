#include "engine/nav/NavMesh.hpp"

#include "engine/core/Log.hpp"
#include "engine/nav/NavSurface.hpp"
#include "engine/scene/World.hpp"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr unsigned short walk_flag = 1;
constexpr int max_query_nodes = 4096;

// Every marked triangle in world space, with Recast's area per triangle.
struct Geometry {
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
    float min[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::max()};
    float max[3] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                    std::numeric_limits<float>::lowest()};
    bool any_walkable = false;
};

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

void add_surface(Geometry& g, const NavSurface& surface, float max_slope) {
    const Mesh& mesh = *surface.mesh;
    const Mat4& to_world = surface.transform().local_to_world();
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
    int count = static_cast<int>(mesh.indices.size() / 3);
    g.triangles.resize(first * 3 + static_cast<std::size_t>(count) * 3);
    g.areas.resize(first + static_cast<std::size_t>(count), RC_NULL_AREA);
    if (!surface.walkable) return;
    rcContext context(false);
    rcMarkWalkableTriangles(&context, max_slope, g.vertices.data(),
                            static_cast<int>(g.vertices.size() / 3), g.triangles.data() + first * 3,
                            count, g.areas.data() + first);
    g.any_walkable = true;
}

Geometry collect(World& world, float max_slope) {
    Geometry g;
    for (NavSurface* surface : world.find_objects_of_type<NavSurface>()) {
        if (surface->enabled() && valid_mesh(*surface)) add_surface(g, *surface, max_slope);
    }
    return g;
}

struct RecastOutput {
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~RecastOutput() {
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

rcConfig make_config(const NavMeshSettings& s, const Geometry& g) {
    rcConfig c{};
    c.cs = s.cell_size;
    c.ch = s.cell_height;
    c.walkableSlopeAngle = s.agent_max_slope;
    c.walkableHeight = static_cast<int>(std::ceil(s.agent_height / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agent_max_climb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / c.cs));
    c.maxEdgeLen = static_cast<int>(12 * s.agent_radius / c.cs);
    c.maxSimplificationError = 1.3f;
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = 6;
    c.detailSampleDist = c.cs * 6;
    c.detailSampleMaxError = c.ch * 0.5f;
    rcVcopy(c.bmin, g.min);
    rcVcopy(c.bmax, g.max);
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    return c;
}

// Recast's pipeline: voxels, walkable spans, regions, contours, polygons.
bool run_recast(const rcConfig& c, Geometry& g, RecastOutput& out) {
    rcContext context(false);
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    int vertex_count = static_cast<int>(g.vertices.size() / 3);
    int triangle_count = static_cast<int>(g.areas.size());
    bool ok =
        rcCreateHeightfield(&context, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch) &&
        rcRasterizeTriangles(&context, g.vertices.data(), vertex_count, g.triangles.data(),
                             g.areas.data(), triangle_count, *solid, c.walkableClimb);
    if (ok) {
        rcFilterLowHangingWalkableObstacles(&context, c.walkableClimb, *solid);
        rcFilterLedgeSpans(&context, c.walkableHeight, c.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&context, c.walkableHeight, *solid);
        ok = rcBuildCompactHeightfield(&context, c.walkableHeight, c.walkableClimb, *solid,
                                       *compact) &&
             rcErodeWalkableArea(&context, c.walkableRadius, *compact) &&
             rcBuildRegionsMonotone(&context, *compact, 0, c.minRegionArea, c.mergeRegionArea) &&
             rcBuildContours(&context, *compact, c.maxSimplificationError, c.maxEdgeLen,
                             *contours) &&
             rcBuildPolyMesh(&context, *contours, c.maxVertsPerPoly, *out.polys) &&
             rcBuildPolyMeshDetail(&context, *out.polys, *compact, c.detailSampleDist,
                                   c.detailSampleMaxError, *out.detail);
    }
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    return ok;
}

bool make_detour_data(const rcConfig& c, const NavMeshSettings& s, RecastOutput& out,
                      unsigned char** data, int* size) {
    rcPolyMesh& p = *out.polys;
    for (int i = 0; i < p.npolys; ++i)
        p.flags[i] = p.areas[i] == RC_WALKABLE_AREA ? walk_flag : 0;
    dtNavMeshCreateParams params{};
    params.verts = p.verts;
    params.vertCount = p.nverts;
    params.polys = p.polys;
    params.polyAreas = p.areas;
    params.polyFlags = p.flags;
    params.polyCount = p.npolys;
    params.nvp = p.nvp;
    params.detailMeshes = out.detail->meshes;
    params.detailVerts = out.detail->verts;
    params.detailVertsCount = out.detail->nverts;
    params.detailTris = out.detail->tris;
    params.detailTriCount = out.detail->ntris;
    params.walkableHeight = s.agent_height;
    params.walkableRadius = s.agent_radius;
    params.walkableClimb = s.agent_max_climb;
    rcVcopy(params.bmin, p.bmin);
    rcVcopy(params.bmax, p.bmax);
    params.cs = c.cs;
    params.ch = c.ch;
    params.buildBvTree = true;
    return dtCreateNavMeshData(&params, data, size);
}

} // namespace

NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::build(World& world, const NavMeshSettings& settings) {
    Geometry geometry = collect(world, settings.agent_max_slope);
    if (!geometry.any_walkable) {
        log_error("navigation mesh: no walkable surface is marked");
        return nullptr;
    }
    rcConfig config = make_config(settings, geometry);
    RecastOutput recast;
    unsigned char* data = nullptr;
    int size = 0;
    if (!run_recast(config, geometry, recast) || recast.polys->npolys == 0 ||
        !make_detour_data(config, settings, recast, &data, &size)) {
        log_error("navigation mesh: building from ", geometry.areas.size(), " triangles failed");
        return nullptr;
    }
    std::unique_ptr<NavMesh> nav(new NavMesh());
    nav->settings_ = settings;
    nav->mesh_ = dtAllocNavMesh();
    if (dtStatusFailed(nav->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        log_error("navigation mesh: Detour refused the built mesh");
        return nullptr;
    }
    nav->query_ = dtAllocNavMeshQuery();
    nav->query_->init(nav->mesh_, max_query_nodes);
    nav->filter_ = std::make_unique<dtQueryFilter>();
    nav->filter_->setIncludeFlags(walk_flag);
    return nav;
}

int NavMesh::polygon_count() const {
    const dtNavMesh& mesh = *mesh_;
    const dtMeshTile* tile = mesh.getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

std::optional<Vec3> NavMesh::nearest_point(Vec3 p, float reach) const {
    float center[3] = {p.x, p.y, p.z};
    float extents[3] = {reach, reach, reach};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(query_->findNearestPoly(center, extents, filter_.get(), &ref, nearest)) ||
        !ref) {
        return std::nullopt;
    }
    return Vec3{nearest[0], nearest[1], nearest[2]};
}

} // namespace engine
