/*
 * Turns collected geometry into a tiled Detour navigation mesh and answers queries on it. build
 * lays a grid over the geometry's bounds, lists the triangles that reach each tile, runs Recast on
 * the tiles in parallel, then adds the results one by one to a single dtNavMesh. While the threads
 * run, the grid and geometry are only read and each tile's result goes to its own slot. Tile data
 * is a raw Detour allocation that build must free until addTile takes it over. A failed tile fails
 * the whole build, which logs an error and returns null.
 */
#include "engine/nav/NavMesh.hpp"

#include "engine/core/Log.hpp"
#include "engine/nav/NavGeometry.hpp"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

namespace engine {

namespace {

// make_detour_data sets this on walkable polygons and the query filter requires it, so queries
// through that filter pass over polygons without it.
constexpr unsigned short walk_flag = 1;
// Size of the node pool for path searches; a search that uses it up ends with a partial path.
constexpr int max_query_nodes = 4096;

// Owns Recast's two output meshes. Copying is deleted because two owners would free the same
// meshes.
struct RecastOutput {
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    RecastOutput() = default;
    RecastOutput(const RecastOutput&) = delete;
    RecastOutput& operator=(const RecastOutput&) = delete;
    ~RecastOutput() {
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// The whole mesh's settings; each tile takes them with its own bounds.
rcConfig make_config(const NavMeshSettings& s, const NavGeometry& g) {
    rcConfig c{};
    c.cs = s.cell_size;
    c.ch = s.cell_height;
    c.walkableSlopeAngle = s.agent_max_slope;
    // Whole cells are rounded to the cautious side: height and radius up, climb down. With cells
    // 0.2 high, an agent 1.9 tall needs 10 clear cells, and a climb of 0.5 allows 2.
    c.walkableHeight = static_cast<int>(std::ceil(s.agent_height / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agent_max_climb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / c.cs));
    c.maxEdgeLen = static_cast<int>(12 * s.agent_radius / c.cs);
    c.maxSimplificationError = 1.3f;
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    // Detour accepts at most six vertices per polygon, so this cannot be raised.
    c.maxVertsPerPoly = 6;
    c.detailSampleDist = c.cs * 6;
    c.detailSampleMaxError = c.ch * 0.5f;
    c.tileSize = std::max(s.tile_size, 8);
    // Enough cells past the tile's edge that erosion and regions match the neighbours'.
    c.borderSize = c.walkableRadius + 3;
    rcVcopy(c.bmin, g.min);
    rcVcopy(c.bmax, g.max);
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    return c;
}

struct TileGrid {
    rcConfig whole;
    int columns = 0, rows = 0;
    float tile_width = 0; // world units
    // Per tile, the triangles that reach into it (with its border).
    std::vector<std::vector<int>> triangles;

    int count() const { return columns * rows; }
};

TileGrid make_grid(const rcConfig& whole, const NavGeometry& g) {
    TileGrid grid;
    grid.whole = whole;
    // Rounded up so that a part tile at the far edge is covered: 100 cells in tiles of 48 give 3
    // columns. At least one row and column always exist, which the thread clamp in build_tiles
    // relies on.
    grid.columns = std::max(1, (whole.width + whole.tileSize - 1) / whole.tileSize);
    grid.rows = std::max(1, (whole.height + whole.tileSize - 1) / whole.tileSize);
    grid.tile_width = static_cast<float>(whole.tileSize) * whole.cs;
    grid.triangles.resize(static_cast<std::size_t>(grid.count()));
    float border = static_cast<float>(whole.borderSize) * whole.cs;
    // Clamped because a triangle at the rim, once widened by the border, reaches outside the grid.
    auto tile_of = [&](float v, float origin, int tiles) {
        return std::clamp(static_cast<int>(std::floor((v - origin) / grid.tile_width)), 0,
                          tiles - 1);
    };
    int triangle_count = static_cast<int>(g.areas.size());
    for (int t = 0; t < triangle_count; ++t) {
        // The triangle's bounding box seen from above: element 0 is x, element 1 is z.
        float low[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        float high[2] = {std::numeric_limits<float>::lowest(),
                         std::numeric_limits<float>::lowest()};
        for (int k = 0; k < 3; ++k) {
            const float* v = &g.vertices[static_cast<std::size_t>(
                                             g.triangles[static_cast<std::size_t>(t * 3 + k)]) *
                                         3];
            low[0] = std::min(low[0], v[0]);
            low[1] = std::min(low[1], v[2]);
            high[0] = std::max(high[0], v[0]);
            high[1] = std::max(high[1], v[2]);
        }
        // With tiles 10 wide and a border of 1, a triangle from 8 to 9.5 is looked up from 7 to
        // 10.5 and goes to tiles 0 and 1. A slanted triangle may be listed for a tile that only
        // its box touches; rasterizing clips it away there.
        int x0 = tile_of(low[0] - border, whole.bmin[0], grid.columns);
        int x1 = tile_of(high[0] + border, whole.bmin[0], grid.columns);
        int z0 = tile_of(low[1] - border, whole.bmin[2], grid.rows);
        int z1 = tile_of(high[1] + border, whole.bmin[2], grid.rows);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x)
                grid.triangles[static_cast<std::size_t>(z * grid.columns + x)].push_back(t);
        }
    }
    return grid;
}

rcConfig tile_config(const TileGrid& grid, int x, int z) {
    rcConfig c = grid.whole;
    // The border lies on both sides: 48 cells with a border of 5 make 58.
    c.width = c.tileSize + c.borderSize * 2;
    c.height = c.tileSize + c.borderSize * 2;
    float border = static_cast<float>(c.borderSize) * c.cs;
    // Only x and z are changed. Every tile keeps the whole mesh's lower y bound, so heights are
    // counted from the same level and neighbours agree at their seams.
    c.bmin[0] = grid.whole.bmin[0] + static_cast<float>(x) * grid.tile_width - border;
    c.bmin[2] = grid.whole.bmin[2] + static_cast<float>(z) * grid.tile_width - border;
    c.bmax[0] = grid.whole.bmin[0] + static_cast<float>(x + 1) * grid.tile_width + border;
    c.bmax[2] = grid.whole.bmin[2] + static_cast<float>(z + 1) * grid.tile_width + border;
    return c;
}

// Recast's pipeline for one tile: voxels, walkable spans, regions, contours, polygons.
bool run_recast(const rcConfig& c, const NavGeometry& g, const std::vector<int>& chosen,
                RecastOutput& out) {
    rcContext context(false);
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
    triangles.reserve(chosen.size() * 3);
    areas.reserve(chosen.size());
    // Only triangles and areas are picked out; the copied indices still point into the full vertex
    // array, which is passed whole.
    for (int t : chosen) {
        auto first = g.triangles.begin() + t * 3;
        triangles.insert(triangles.end(), first, first + 3);
        areas.push_back(g.areas[static_cast<std::size_t>(t)]);
    }
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    int vertex_count = static_cast<int>(g.vertices.size() / 3);
    bool ok =
        rcCreateHeightfield(&context, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch) &&
        rcRasterizeTriangles(&context, g.vertices.data(), vertex_count, triangles.data(),
                             areas.data(), static_cast<int>(areas.size()), *solid, c.walkableClimb);
    if (ok) {
        // The order matters: this filter can make spans walkable again, so it would undo the ledge
        // filter if it ran after it.
        rcFilterLowHangingWalkableObstacles(&context, c.walkableClimb, *solid);
        rcFilterLedgeSpans(&context, c.walkableHeight, c.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&context, c.walkableHeight, *solid);
        // Each step needs the result of the one before, so the chain stops at the first failure.
        // Erosion comes before the regions so that polygons keep the agent's radius away from
        // walls. The monotone partition needs no distance field built first.
        ok = rcBuildCompactHeightfield(&context, c.walkableHeight, c.walkableClimb, *solid,
                                       *compact) &&
             rcErodeWalkableArea(&context, c.walkableRadius, *compact) &&
             rcBuildRegionsMonotone(&context, *compact, c.borderSize, c.minRegionArea,
                                    c.mergeRegionArea) &&
             rcBuildContours(&context, *compact, c.maxSimplificationError, c.maxEdgeLen,
                             *contours) &&
             rcBuildPolyMesh(&context, *contours, c.maxVertsPerPoly, *out.polys) &&
             rcBuildPolyMeshDetail(&context, *out.polys, *compact, c.detailSampleDist,
                                   c.detailSampleMaxError, *out.detail);
    }
    // Reached on success and failure alike; only the meshes in out are kept.
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    return ok;
}

bool make_detour_data(const rcConfig& c, const NavMeshSettings& s, int x, int z, RecastOutput& out,
                      unsigned char** data, int* size) {
    rcPolyMesh& p = *out.polys;
    // Recast fills in the areas but leaves the flags to its caller, and Detour's filter tests the
    // flags.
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
    // Detour takes the agent's sizes in world units, so they come from s and not from the cell
    // counts in c.
    params.walkableHeight = s.agent_height;
    params.walkableRadius = s.agent_radius;
    params.walkableClimb = s.agent_max_climb;
    params.tileX = x;
    params.tileY = z;
    // These are the polygon mesh's own bounds, not those in c: Recast has already taken the border
    // off them, so tiles meet edge to edge.
    rcVcopy(params.bmin, p.bmin);
    rcVcopy(params.bmax, p.bmax);
    params.cs = c.cs;
    params.ch = c.ch;
    params.buildBvTree = true;
    return dtCreateNavMeshData(&params, data, size);
}

// One tile's Detour data (null for a tile with nothing walkable), or a failure.
struct TileData {
    // Allocated by Detour and not freed by this struct: it needs dtFree unless addTile has
    // accepted it.
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
    bool failed = false;
};

TileData build_tile(const TileGrid& grid, const NavGeometry& g, const NavMeshSettings& s, int x,
                    int z) {
    TileData tile;
    const std::vector<int>& chosen = grid.triangles[static_cast<std::size_t>(z * grid.columns + x)];
    if (chosen.empty()) return tile;
    rcConfig c = tile_config(grid, x, z);
    RecastOutput recast;
    if (!run_recast(c, g, chosen, recast)) {
        tile.failed = true;
        return tile;
    }
    // Having no polygons is a normal result. It has to leave here, since dtCreateNavMeshData
    // reports failure for an empty mesh.
    if (recast.polys->npolys == 0) return tile;
    tile.polygons = recast.polys->npolys;
    tile.failed = !make_detour_data(c, s, x, z, recast, &tile.data, &tile.size);
    return tile;
}

// Tiles are independent: workers take the next one until none is left.
std::vector<TileData> build_tiles(const TileGrid& grid, const NavGeometry& g,
                                  const NavMeshSettings& s) {
    // Sized before the threads start and not resized while they run, so writes to different
    // elements need no lock.
    std::vector<TileData> tiles(static_cast<std::size_t>(grid.count()));
    std::atomic<int> next{0};
    auto work = [&] {
        // The atomic counter gives each index to one worker only. Index 7 in a grid of 3 columns
        // is the tile at x = 1, z = 2.
        for (int i = next++; i < grid.count(); i = next++)
            tiles[static_cast<std::size_t>(i)] =
                build_tile(grid, g, s, i % grid.columns, i / grid.columns);
    };
    int threads = s.build_threads > 0 ? s.build_threads
                                      : static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0, which becomes 1, and 16 threads for 6 tiles become 6. The
    // calling thread works too, so the loop below starts one fewer.
    threads = std::clamp(threads, 1, grid.count());
    std::vector<std::thread> helpers;
    for (int i = 1; i < threads; ++i)
        helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers)
        helper.join();
    return tiles;
}

// The fewest bits that can number count things: 1 needs 0, 5 needs 3, 8 needs 3 and 9 needs 4.
int bits_for(int count) {
    int bits = 0;
    while ((1 << bits) < count)
        ++bits;
    return bits;
}

// Detour's 32-bit polygon references share 22 bits between tiles and polygons.
constexpr int reference_bits = 22;

} // namespace

// The query points into the mesh, so it is freed first.
NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::build(World& world, const NavMeshSettings& settings) {
    return build(NavGeometry::collect(world, settings.agent_max_slope), settings);
}

std::unique_ptr<NavMesh> NavMesh::build(const NavGeometry& geometry,
                                        const NavMeshSettings& settings) {
    if (!geometry.any_walkable) {
        log_error("navigation mesh: no walkable surface is marked");
        return nullptr;
    }
    TileGrid grid = make_grid(make_config(settings, geometry), geometry);
    std::vector<TileData> tiles = build_tiles(grid, geometry, settings);
    std::unique_ptr<NavMesh> nav(new NavMesh());
    nav->settings_ = settings;
    nav->mesh_ = dtAllocNavMesh();
    int tile_bits = bits_for(grid.count());
    int most_polygons = 0;
    bool failed = false;
    for (const TileData& tile : tiles) {
        most_polygons = std::max(most_polygons, tile.polygons);
        failed = failed || tile.failed;
    }
    dtNavMeshParams params{};
    rcVcopy(params.orig, grid.whole.bmin);
    params.tileWidth = grid.tile_width;
    params.tileHeight = grid.tile_width;
    params.maxTiles = grid.count();
    // What the tile number does not use is left for polygons: 100 tiles take 7 bits, and the other
    // 15 allow 32768 polygons in each tile.
    params.maxPolys = 1 << (reference_bits - tile_bits);
    // The polygon limit is per tile, so the fullest tile decides. Having no polygons at all is
    // possible even with a surface marked walkable, for example when each of its triangles is too
    // steep.
    if (failed || most_polygons == 0 || most_polygons > params.maxPolys ||
        tile_bits > reference_bits - 1 || dtStatusFailed(nav->mesh_->init(&params))) {
        // No tile has been added yet, so all the data still belongs to this function; the mesh is
        // released along with nav.
        for (TileData& tile : tiles)
            dtFree(tile.data);
        log_error("navigation mesh: building from ", geometry.areas.size(), " triangles in ",
                  grid.count(), " tiles failed");
        return nullptr;
    }
    bool refused = false;
    for (TileData& tile : tiles) {
        if (!tile.data) continue;
        // DT_TILE_FREE_DATA makes the mesh free the data of tiles it accepts. The refused tile and
        // those after it are freed here, and the accepted ones go with nav.
        if (refused || dtStatusFailed(nav->mesh_->addTile(tile.data, tile.size, DT_TILE_FREE_DATA,
                                                          0, nullptr))) {
            dtFree(tile.data);
            refused = true;
        }
    }
    if (refused) {
        log_error("navigation mesh: Detour refused a built tile");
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
    int count = 0;
    // The mesh has a slot for each grid tile, but a slot without a header was never filled because
    // its tile had nothing walkable.
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

int NavMesh::tile_count() const {
    const dtNavMesh& mesh = *mesh_;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) ++count;
    }
    return count;
}

std::optional<Vec3> NavMesh::nearest_point(Vec3 p, float reach) const {
    float center[3] = {p.x, p.y, p.z};
    // These are half sizes of a box, not a radius, so the point found can be farther away than
    // reach.
    float extents[3] = {reach, reach, reach};
    dtPolyRef ref = 0;
    float nearest[3];
    // Finding nothing still counts as success in Detour and leaves ref at 0, so both are tested
    // before nearest is read.
    if (dtStatusFailed(query_->findNearestPoly(center, extents, filter_.get(), &ref, nearest)) ||
        !ref) {
        return std::nullopt;
    }
    return Vec3{nearest[0], nearest[1], nearest[2]};
}

} // namespace engine
