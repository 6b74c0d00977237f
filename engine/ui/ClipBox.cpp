/*
 * Cuts triangles to a box by trimming each against the four edges in turn, the polygon left by one
 * cut feeding the next. What remains is split back into triangles that share its first corner.
 */
#include "engine/ui/ClipBox.hpp"

namespace engine {

namespace {

using Polygon = std::vector<OverlayVertex>;

OverlayVertex between(const OverlayVertex& a, const OverlayVertex& b, float t) {
    return {lerp_unclamped(a.position, b.position, t), lerp_unclamped(a.uv, b.uv, t),
            a.color + (b.color - a.color) * t};
}

// Keeps the side of one edge where inside(p) >= 0 (signed distance, linear in p).
template <class Inside>
Polygon cut(const Polygon& polygon, Inside inside) {
    // An empty polygon skips the loop, so the modulo by its size is never reached.
    Polygon kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const OverlayVertex& a = polygon[i];
        const OverlayVertex& b = polygon[(i + 1) % polygon.size()];
        float da = inside(a.position), db = inside(b.position);
        if (da >= 0) kept.push_back(a);
        // The edge crosses the line, so the signs differ and the divisor can't be zero. Distances
        // 3 and -1 put the new vertex 3/4 of the way from a to b.
        if ((da >= 0) != (db >= 0)) kept.push_back(between(a, b, da / (da - db)));
    }
    return kept;
}

} // namespace

std::vector<OverlayVertex> ClipBox::clip(std::span<const OverlayVertex> triangles) const {
    std::vector<OverlayVertex> out;
    // One or two leftover vertices at the end are ignored.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Polygon polygon(triangles.begin() + static_cast<std::ptrdiff_t>(i),
                        triangles.begin() + static_cast<std::ptrdiff_t>(i + 3));
        polygon = cut(polygon, [this](Vec2 p) { return p.x - min.x; });
        polygon = cut(polygon, [this](Vec2 p) { return max.x - p.x; });
        polygon = cut(polygon, [this](Vec2 p) { return p.y - min.y; });
        polygon = cut(polygon, [this](Vec2 p) { return max.y - p.y; });
        // A convex polygon: a fan from its first corner.
        for (std::size_t k = 1; k + 1 < polygon.size(); ++k) {
            out.push_back(polygon[0]);
            out.push_back(polygon[k]);
            out.push_back(polygon[k + 1]);
        }
    }
    return out;
}

} // namespace engine
