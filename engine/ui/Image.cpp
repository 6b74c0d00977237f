/*
 * Draws a sprite or plain colour into a rect in one of several ways. draw picks the path from the
 * type: a nine-part grid, a partly filled quad, a fan of triangles around the centre, or one whole
 * quad. Each path works out matching positions and uvs in the rect's local space and passes them
 * to the painter with the object's transform.
 */
#include "engine/ui/Image.hpp"

#include "engine/math/Scalar.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/detail/OverlayPainter.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

std::shared_ptr<const OverlayTexture> texture_of(const std::shared_ptr<Sprite>& sprite) {
    return sprite ? sprite->texture() : nullptr;
}

// Where a ray from the centre at `degrees` (0 = up, clockwise) leaves the rect.
Vec2 edge_point(Vec2 min, Vec2 max, float degrees) {
    // Finds how far the ray travels to reach a vertical side and a horizontal one, and stops at
    // the nearer. For half sizes 50 and 20 at 45 degrees those are about 70.7 and 28.3, so it
    // leaves through the top, 20 right of and 20 above the centre.
    Vec2 centre = (min + max) * 0.5f;
    Vec2 half = (max - min) * 0.5f;
    float radians = degrees * deg_to_rad;
    Vec2 dir{std::sin(radians), std::cos(radians)};
    // A ray parallel to a pair of sides never meets them; the huge distance lets the other pair
    // win.
    float tx = dir.x != 0 ? half.x / std::abs(dir.x) : 1e30f;
    float ty = dir.y != 0 ? half.y / std::abs(dir.y) : 1e30f;
    return centre + dir * std::min(tx, ty);
}

} // namespace

void Image::describe(Fields& f) {
    Graphic::describe(f);
    f("sprite", sprite)("type", type)("fill_method", fill_method)("fill_origin", fill_origin)(
        "fill_clockwise", fill_clockwise)("fill_amount", fill_amount_, Range::from(0, 1));
}

float Image::fill_amount() const {
    return clamp01(fill_amount_);
}

void Image::set_fill_amount(float amount) {
    // NaN fails every comparison, so clamping can't be relied on to remove it.
    fill_amount_ = std::isnan(amount) ? 0 : clamp01(amount);
}

void Image::draw(OverlayPainter& painter) {
    RectTransform* rect = rect_transform();
    if (!rect || draw_color().a <= 0) return;
    RectTransform::Rect r = rect->rect();
    // A sliced image without a sprite or border has nothing to slice and falls through to the
    // whole quad.
    if (type == Type::Sliced && sprite && sprite->border() > 0)
        return draw_sliced(painter, r.min, r.max());
    if (type == Type::Filled) {
        if (fill_method == FillMethod::Radial360) return draw_radial_fill(painter, r.min, r.max());
        return draw_linear_fill(painter, r.min, r.max());
    }
    painter.quad(transform(), r.min, r.max(), {0, 0}, {1, 1}, draw_color(), texture_of(sprite));
}

void Image::draw_sliced(OverlayPainter& painter, Vec2 min, Vec2 max) {
    Vec2 texels = sprite->size();
    Vec2 size = max - min;
    // Corners shrink together when the rect is smaller than two of them.
    float border = std::min({sprite->border(), size.x * 0.5f, size.y * 0.5f});
    // Uses the sprite's full border even when the drawn one has shrunk, so corners are squeezed,
    // not cropped. A border of 12 on a 48-texel sprite gives 0.25.
    Vec2 uv_border{sprite->border() / texels.x, sprite->border() / texels.y};
    float xs[] = {min.x, min.x + border, max.x - border, max.x};
    float ys[] = {min.y, min.y + border, max.y - border, max.y};
    float us[] = {0, uv_border.x, 1 - uv_border.x, 1};
    float vs[] = {0, uv_border.y, 1 - uv_border.y, 1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // When the border has shrunk to half the rect, the middle column or row has no extent
            // and is skipped.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            painter.quad(transform(), {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]},
                         {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, draw_color(),
                         sprite->texture());
        }
    }
}

void Image::draw_linear_fill(OverlayPainter& painter, Vec2 min, Vec2 max) {
    float amount = fill_amount();
    if (amount <= 0) return;
    Vec2 draw_min = min, draw_max = max, uv_min{0, 0}, uv_max{1, 1};
    bool horizontal = fill_method == FillMethod::Horizontal;
    // These references let one piece of arithmetic serve both axes; writing through them changes
    // the corners passed to the quad.
    float& lo = horizontal ? draw_min.x : draw_min.y;
    float& hi = horizontal ? draw_max.x : draw_max.y;
    float& uv_lo = horizontal ? uv_min.x : uv_min.y;
    float& uv_hi = horizontal ? uv_max.x : uv_max.y;
    if (fill_origin == 0) {
        // A quarter fill of 0 to 200 ends at 50 with uv 0.25; from the other origin it starts at
        // 150 with uv 0.75. Trimming both together reveals the sprite without stretching it.
        hi = lo + (hi - lo) * amount;
        uv_hi = amount;
    } else {
        lo = hi - (hi - lo) * amount;
        uv_lo = 1 - amount;
    }
    painter.quad(transform(), draw_min, draw_max, uv_min, uv_max, draw_color(), texture_of(sprite));
}

void Image::draw_radial_fill(OverlayPainter& painter, Vec2 min, Vec2 max) {
    float amount = fill_amount();
    if (amount <= 0) return;
    static constexpr float origin_degrees[] = {180, 90, 0, 270}; // bottom, right, top, left
    float start = origin_degrees[std::clamp(fill_origin, 0, 3)];
    float sweep = amount * 360 * (fill_clockwise ? 1.0f : -1.0f);

    // Break the sweep at the rect's corners so each triangle edge lies on one side.
    Vec2 half = (max - min) * 0.5f;
    // The angle from straight up to the top right corner, 45 degrees for a square. The other three
    // follow by symmetry.
    float corner = std::atan2(half.x, half.y) * rad_to_deg;
    float corners[] = {corner, 180 - corner, 180 + corner, 360 - corner};
    std::vector<float> angles{0};
    for (float c : corners) {
        // Measures each corner from the start in the direction of the sweep, wrapped into one
        // turn. For a square filled halfway clockwise from the bottom, the corners lie at 225,
        // 315, 45 and 135; those below 180 are kept, giving 0, 45, 135, 180 and three triangles.
        float relative = repeat(fill_clockwise ? c - start : start - c, 360);
        if (relative > 0 && relative < std::abs(sweep)) angles.push_back(relative);
    }
    angles.push_back(std::abs(sweep));
    // The corners were added in fixed order, but the fan needs neighbouring angles side by side.
    std::sort(angles.begin(), angles.end());

    Vec2 centre = (min + max) * 0.5f;
    Vec2 size = max - min;
    auto vertex = [&](Vec2 p) {
        // A rect without width or height gets uv 0 on that axis instead of a division by zero.
        Vec2 uv{size.x > 0 ? (p.x - min.x) / size.x : 0, size.y > 0 ? (p.y - min.y) / size.y : 0};
        return OverlayVertex{p, uv, draw_color()};
    };
    std::vector<OverlayVertex> fan;
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        if (angles[i + 1] - angles[i] <= 0) continue;
        float sign = fill_clockwise ? 1.0f : -1.0f;
        fan.push_back(vertex(centre));
        fan.push_back(vertex(edge_point(min, max, start + sign * angles[i])));
        fan.push_back(vertex(edge_point(min, max, start + sign * angles[i + 1])));
    }
    painter.triangles(transform(), fan, texture_of(sprite));
}

} // namespace engine
