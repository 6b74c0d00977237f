#pragma once
// ClipBox: an axis-aligned box of the screen, in pixels, that a ClipRect
// (ClipRect.hpp) keeps drawing and pointer hits inside.

#include "engine/overlay/Overlay.hpp"

#include <span>
#include <vector>

namespace engine {

struct ClipBox {
    Vec2 min;
    Vec2 max;

    bool contains(Vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
    }
    // The part both boxes cover; empty (nothing inside) when they do not meet.
    ClipBox intersected(const ClipBox& other) const {
        return {engine::max(min, other.min), engine::min(max, other.max)};
    }
    // The parts of `triangles` (three vertices each) inside the box, as
    // triangles of the same winding, with uv and colour interpolated where
    // the box's edges cut them.
    std::vector<OverlayVertex> clip(std::span<const OverlayVertex> triangles) const;
};

} // namespace engine
