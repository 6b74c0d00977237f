/*
 * Keeps a user interface scaled to the screen. The screen size arrives through apply_screen, first
 * from awake when a UI system exists, and is stored for scale_factor and size to derive their
 * results from. A change of size also raises a flag that take_layout_request hands out once and
 * clears.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/input/Input.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UiSystem.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::describe(Fields& f) {
    f("render_mode", render_mode)("reference_resolution", reference_resolution,
                                  Range::above(0, Range::largest));
    f("match_width_or_height", match_width_or_height, Range::from(0, 1));
    f("fit_reference_inside", fit_reference_inside)("sort_order", sort_order, Range::world());
}

void Canvas::awake() {
    if (UiSystem* ui = world().system<UiSystem>()) apply_screen(ui->screen_size());
}

void Canvas::on_enable() {
    world().enlist(*this);
}

void Canvas::on_disable() {
    world().delist(*this);
}

float Canvas::scale_factor() const {
    // A ratio to or from a zero or negative size has no usable logarithm, so the scale falls back
    // to 1.
    if (reference_resolution.x <= 0 || reference_resolution.y <= 0) return 1;
    if (screen_size_.x <= 0 || screen_size_.y <= 0) return 1;
    float width_ratio = screen_size_.x / reference_resolution.x;
    float height_ratio = screen_size_.y / reference_resolution.y;
    if (fit_reference_inside) return std::min(width_ratio, height_ratio);
    // With ratios 2 and 1 and a match of 0.5, the logs 1 and 0 blend to 0.5, giving a scale of
    // about 1.41.
    return std::exp2(lerp(std::log2(width_ratio), std::log2(height_ratio), match_width_or_height));
}

Vec2 Canvas::size() const {
    return screen_size_ / scale_factor();
}

bool Canvas::take_layout_request() {
    bool requested = layout_requested_;
    layout_requested_ = false;
    return requested;
}

void Canvas::apply_screen(Vec2 screen_size) {
    // The flag lets the first call through even when the screen equals the default 1280x720, so
    // the transform still gets set.
    if (applied_ && screen_size == screen_size_) return;
    applied_ = true;
    layout_requested_ = true;
    // Stored before scale_factor runs, which reads it.
    screen_size_ = screen_size;
    if (render_mode == RenderMode::ScreenSpaceOverlay) {
        float s = scale_factor();
        transform().set_position(Vec3::zero());
        transform().set_rotation(Quat::identity());
        transform().set_local_scale(Vec3{s, s, 1});
    }
}

Vec3 Canvas::touch_position(const Input& input, int touch_index) const {
    if (render_mode != RenderMode::ScreenSpaceOverlay) return Vec3::zero();
    if (touch_index < 0 || touch_index >= input.touch_count()) return Vec3::zero();
    Vec2 p = input.touch(touch_index).position;
    return {p.x, p.y, 0};
}

} // namespace engine
