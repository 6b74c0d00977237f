/*
 * Turns widget shapes into screen triangles for the overlay. A quad becomes two triangles and
 * joins the path other shapes take: transform, clip, then add.
 */
#include "engine/ui/detail/OverlayPainter.hpp"

#include "engine/scene/Transform.hpp"

#include <vector>

namespace engine {

void OverlayPainter::quad(const Transform& transform, Vec2 min, Vec2 max, Vec2 uv_min, Vec2 uv_max,
                          Color color, const std::shared_ptr<const OverlayTexture>& texture) {
    OverlayVertex a{min, uv_min, color};
    OverlayVertex b{{max.x, min.y}, {uv_max.x, uv_min.y}, color};
    OverlayVertex c{max, uv_max, color};
    OverlayVertex d{{min.x, max.y}, {uv_min.x, uv_max.y}, color};
    // Both triangles share the diagonal from a to c, so they cover the rectangle without a gap or
    // overlap.
    const OverlayVertex local[] = {a, b, c, a, c, d};
    triangles(transform, local, texture);
}

void OverlayPainter::triangles(const Transform& transform, std::span<const OverlayVertex> local,
                               const std::shared_ptr<const OverlayTexture>& texture) {
    const Mat4& to_screen = transform.local_to_world();
    std::vector<OverlayVertex> screen(local.begin(), local.end());
    for (OverlayVertex& v : screen) {
        Vec3 p = to_screen.transform_point(Vec3{v.position.x, v.position.y, 0});
        v.position = {p.x, p.y};
    }
    // Clipping follows the transform because the box is applied to screen points; a shape cut away
    // completely adds nothing.
    if (clip_) screen = clip_->clip(screen);
    if (!screen.empty()) overlay_.add(texture, screen);
}

} // namespace engine
