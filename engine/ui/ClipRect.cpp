/*
 * Turns a panel's rect into an axis-aligned screen box by transforming its four corners, and is in
 * the world's list only while enabled.
 */
#include "engine/ui/ClipRect.hpp"

#include "engine/scene/Object.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/RectTransform.hpp"

#include <limits>

namespace engine {

void ClipRect::on_enable() {
    world().enlist(*this);
}

void ClipRect::on_disable() {
    world().delist(*this);
}

std::optional<ClipBox> ClipRect::screen_box() const {
    const RectTransform* rect = object().get_component<RectTransform>();
    if (!rect) return std::nullopt;
    RectTransform::Rect r = rect->rect();
    constexpr float far = std::numeric_limits<float>::max();
    // Starts inside out, so the first corner replaces both bounds. All four corners are needed
    // because a turned panel can have its extremes at any of them.
    ClipBox box{{far, far}, {-far, -far}};
    for (Vec2 corner : {r.min, Vec2{r.max().x, r.min.y}, r.max(), Vec2{r.min.x, r.max().y}}) {
        Vec3 p = transform().transform_point(Vec3{corner.x, corner.y, 0});
        box.min = min(box.min, Vec2{p.x, p.y});
        box.max = max(box.max, Vec2{p.x, p.y});
    }
    return box;
}

} // namespace engine
