#pragma once
// NavGeometry: every triangle the active NavSurface components of a world
// mark, in world space, with Recast's area per triangle: what a NavMesh is
// built from. Taken apart from the build so a mesh can be built later from the
// surfaces as they stood.

#include <limits>
#include <vector>

namespace engine {

class World;

struct NavGeometry {
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
    float min[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::max()};
    float max[3] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                    std::numeric_limits<float>::lowest()};
    bool any_walkable = false;

    // Surfaces without usable triangles are left out, with an error logged.
    static NavGeometry collect(World& world, float max_slope);
};

} // namespace engine
