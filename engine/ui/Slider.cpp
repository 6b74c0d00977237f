/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle. A press
 * and a drag take the same path: screen point, fraction of the track, value, then set_value, which
 * stores, redraws and notifies in that order.
 */
#include "engine/ui/Slider.hpp"

#include "engine/math/Scalar.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/ui/PointerEvent.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::describe(Fields& f) {
    f("min_value", min_value, Range::world())("max_value", max_value, Range::world());
    f("whole_numbers", whole_numbers)("vertical", vertical)("interactable", interactable);
    f("fill_rect", fill_rect)("handle_rect", handle_rect)("value", value_, Range::world());
    f("on_value_changed", on_value_changed.calls);
}

void Slider::start() {
    refresh_visuals();
}

float Slider::clamped(float value) const {
    // NaN would pass through a clamp's comparisons, so it is replaced first. The limits are then
    // sorted, so a range of 10 to 0 works too.
    if (std::isnan(value)) value = min_value;
    float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
    float v = clamp(value, lo, hi);
    return whole_numbers ? std::round(v) : v;
}

float Slider::value() const {
    // Clamped on reading as well, because the range fields are public and may change after value_
    // was stored.
    return clamped(value_);
}

float Slider::normalized_value() const {
    return inverse_lerp(min_value, max_value, value());
}

void Slider::set_value_without_notify(float value) {
    value_ = clamped(value);
    refresh_visuals();
}

void Slider::set_value(float value) {
    float before = this->value();
    set_value_without_notify(value);
    // Listeners run last, so they see the new value and anchors; setting an equal value calls
    // nobody.
    if (value_ != before) on_value_changed.invoke(value_);
}

void Slider::on_pointer_down(const PointerEvent& event) {
    set_from_pointer(event.position);
}

void Slider::on_drag(const PointerEvent& event) {
    set_from_pointer(event.position);
}

void Slider::set_from_pointer(Vec2 screen_point) {
    if (!interactable) return;
    // The handle travels inside its parent; without a handle, the whole slider.
    const RectTransform* track = object().get_component<RectTransform>();
    if (handle_rect && handle_rect->transform().parent()) {
        if (auto* area = handle_rect->transform().parent()->object().get_component<RectTransform>())
            track = area;
    }
    if (!track) return;
    Vec3 local =
        track->transform().inverse_transform_point(Vec3{screen_point.x, screen_point.y, 0});
    RectTransform::Rect r = track->rect();
    float t = vertical ? inverse_lerp(r.min.y, r.max().y, local.y)
                       : inverse_lerp(r.min.x, r.max().x, local.x);
    // On a track from -100 to 100, local x 50 gives t = 0.75, which in a range of 0 to 10 is 7.5,
    // or 8 with whole_numbers.
    set_value(lerp_unclamped(min_value, max_value, t));
}

void Slider::refresh_visuals() {
    float t = normalized_value();
    if (RectTransform* fill = fill_rect.get()) {
        fill->set_anchors(Vec2::zero(), vertical ? Vec2{1, t} : Vec2{t, 1});
    }
    if (RectTransform* handle = handle_rect.get()) {
        // Both anchors share t along the slider, so the handle keeps its own length there and
        // spans its parent across.
        handle->set_anchors(vertical ? Vec2{0, t} : Vec2{t, 0}, vertical ? Vec2{1, t} : Vec2{t, 1});
    }
}

} // namespace engine
