#pragma once
// NavMesh: a Detour navigation mesh built with Recast from the meshes that
// the active NavSurface components of a world mark, and the path queries
// agents make on it.
//
// The mesh is built in square tiles of tile_size cells, on several threads;
// paths cross tile borders as if the mesh were one piece. Open ground makes
// one polygon per tile, and Recast's detail surface costs far more than the
// polygon's area on big polygons over hills: hence small tiles.

#include "engine/math/Vec3.hpp"

#include <memory>
#include <optional>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class World;
struct NavGeometry;

struct NavMeshSettings {
    float cell_size = 2;      // horizontal voxel size
    float cell_height = 0.5f; // vertical voxel size
    float agent_height = 4;
    float agent_radius = 2;
    float agent_max_climb = 1.5f;
    float agent_max_slope = 45; // degrees
    int tile_size = 32;         // cells along a tile's side: small tiles keep polygons small
    int build_threads = 0;      // 0: one per hardware thread
};

class NavMesh {
  public:
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;
    ~NavMesh();

    // Null, with an error logged, when nothing walkable is marked or Recast fails.
    static std::unique_ptr<NavMesh> build(World& world, const NavMeshSettings& settings = {});
    static std::unique_ptr<NavMesh> build(const NavGeometry& geometry,
                                          const NavMeshSettings& settings = {});

    const NavMeshSettings& settings() const { return settings_; }
    int polygon_count() const;
    int tile_count() const;

    // The nearest point on the mesh within `reach` (horizontally, and of the height range).
    std::optional<Vec3> nearest_point(Vec3 p, float reach = 10) const;

    dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return *filter_; }

  private:
    NavMesh() = default;

    NavMeshSettings settings_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
};

} // namespace engine
