#pragma once
// Mesh: triangles as plain data, shared by drawing, collision and navigation.
//
// Winding: a triangle (a, b, c) faces where normalise(cross(b - a, c - a))
// points, which in our left-handed frame is clockwise as seen from the front.
// Flat-shaded meshes repeat a vertex for each face that uses it.

#include "engine/math/Color.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Asset.hpp"

#include <cstdint>
#include <vector>

namespace engine {

struct Bounds {
    Vec3 min;
    Vec3 max;
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

class Mesh : public Asset {
  public:
    static constexpr const char* kind = "mesh";
    const char* asset_kind() const override { return kind; }

    std::vector<Vec3> positions;
    std::vector<Vec3> normals; // one per position, or empty
    std::vector<Color> colors; // one per position, or empty (white)
    std::vector<Vec2> uvs;     // one per position, or empty
    std::vector<std::uint32_t> indices;
    // Bump after changing the data so copies made from it (GPU buffers) refresh.
    std::uint64_t version = 0;

    std::size_t triangle_count() const { return indices.size() / 3; }
    Bounds bounds() const {
        if (positions.empty()) return {};
        Bounds b{positions.front(), positions.front()};
        for (Vec3 p : positions) {
            b.min = min(b.min, p);
            b.max = max(b.max, p);
        }
        return b;
    }
};

} // namespace engine
