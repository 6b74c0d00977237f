#include "engine/ui/ScrollView.hpp"

#include "engine/math/Scalar.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/ui/PointerEvent.hpp"

namespace engine {

namespace {

// How far content spanning [low, high] may move along one axis and still cover
// the viewport's [view_low, view_high]; nothing when it is the smaller.
float allowed_move(float move, float low, float high, float view_low, float view_high) {
    float most_down = view_high - high; // <= 0 while the content reaches past the top
    float most_up = view_low - low;     // >= 0 while it reaches past the bottom
    if (most_down > most_up) return 0;
    return clamp(move, most_down, most_up);
}

} // namespace

void ScrollView::describe(Fields& f) {
    f("content", content)("horizontal", horizontal)("vertical", vertical);
}

void ScrollView::on_drag(const PointerEvent& event) {
    // The finger's movement in viewport units, whatever the canvas scale.
    Vec3 to = transform().inverse_transform_point(Vec3{event.position.x, event.position.y, 0});
    Vec2 from_screen = event.position - event.delta;
    Vec3 from = transform().inverse_transform_point(Vec3{from_screen.x, from_screen.y, 0});
    scroll_by({to.x - from.x, to.y - from.y});
}

void ScrollView::scroll_by(Vec2 offset) {
    RectTransform* moved = content.get();
    const RectTransform* view = object().get_component<RectTransform>();
    if (!moved || !view || moved->transform().parent() != &transform()) return;
    RectTransform::Rect r = moved->rect();
    Vec3 at = moved->transform().local_position();
    RectTransform::Rect v = view->rect();
    Vec2 low{at.x + r.min.x, at.y + r.min.y};
    Vec2 high{at.x + r.max().x, at.y + r.max().y};
    Vec2 move{horizontal ? allowed_move(offset.x, low.x, high.x, v.min.x, v.max().x) : 0,
              vertical ? allowed_move(offset.y, low.y, high.y, v.min.y, v.max().y) : 0};
    moved->set_anchored_position(moved->anchored_position() + move);
}

} // namespace engine
