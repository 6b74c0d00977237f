/*
 * Works out a widget's size and its Transform's local position from anchors, pivot, size delta and
 * anchored position. Sizes are computed on demand by climbing the parents, while positions are
 * written by apply_layout, which runs down through the children. A setter therefore stores its
 * fields first and then calls apply_layout.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

void RectTransform::describe(Fields& f) {
    // Anchors are fractions of the parent; a pivot may lie outside its rectangle.
    f("anchor_min", anchor_min_, Range::from(0, 1))("anchor_max", anchor_max_, Range::from(0, 1));
    f("pivot", pivot_, Range::world())("size_delta", size_delta_, Range::world());
    f("anchored_position", anchored_position_, Range::world());
}

void RectTransform::set_anchors(Vec2 anchor_min, Vec2 anchor_max) {
    anchor_min_ = anchor_min;
    anchor_max_ = anchor_max;
    apply_layout();
}

void RectTransform::set_pivot(Vec2 pivot) {
    pivot_ = pivot;
    apply_layout();
}

void RectTransform::set_size_delta(Vec2 size_delta) {
    size_delta_ = size_delta;
    apply_layout();
}

void RectTransform::set_anchored_position(Vec2 position) {
    anchored_position_ = position;
    apply_layout();
}

void RectTransform::place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    anchor_min_ = anchor_max_ = anchor;
    pivot_ = pivot;
    anchored_position_ = position;
    size_delta_ = size;
    apply_layout();
}

void RectTransform::stretch(float inset) {
    anchor_min_ = Vec2::zero();
    anchor_max_ = Vec2::one();
    anchored_position_ = Vec2::zero();
    // size() adds this to the parent's full size, so it removes the inset of two sides at once: an
    // inset of 10 in a 200x100 parent gives 180x80.
    size_delta_ = Vec2{-2 * inset, -2 * inset};
    apply_layout();
}

const RectTransform* RectTransform::parent_rect() const {
    Transform* parent = transform().parent();
    return parent_rect_.get(parent ? &parent->object() : nullptr);
}

const Canvas* RectTransform::own_canvas() const {
    return canvas_.get(&object());
}

// A canvas on this object overrides the fields, and without a parent rect size_delta is the whole
// size. Otherwise anchors 0.25 to 0.75 in a parent 400 wide, with a delta of 20, give 220.
Vec2 RectTransform::size() const {
    if (const Canvas* canvas = own_canvas()) return canvas->size();
    const RectTransform* parent = parent_rect();
    if (!parent) return size_delta_;
    return scale(anchor_max_ - anchor_min_, parent->size()) + size_delta_;
}

RectTransform::Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-scale(pivot_, s), s};
}

bool RectTransform::contains_screen_point(Vec2 point) const {
    Vec3 scale3 = transform().lossy_scale();
    if (scale3.x == 0 || scale3.y == 0) return false; // collapsed: nothing to hit
    Vec3 local =
        transform().inverse_transform_point(Vec3{point.x, point.y, transform().position().z});
    return rect().contains({local.x, local.y});
}

void RectTransform::apply_layout() {
    const RectTransform* parent = parent_rect();
    // A canvas, or a rect with no parent rect, keeps its Transform as it is, but its children are
    // still laid out.
    if (parent && !own_canvas()) {
        Rect area = parent->rect();
        Vec2 anchor = anchor_min_ + scale(anchor_max_ - anchor_min_, pivot_);
        // The parent's rect is measured from its pivot, which is the origin of the child's local
        // position. In a parent 200 wide with pivot 0.5, anchor 1 and anchored position -10 give x
        // = -100 + 200 - 10 = 90.
        Vec2 p = area.min + scale(anchor, area.size) + anchored_position_;
        Vec3 local = transform().local_position();
        transform().set_local_position({p.x, p.y, local.z});
    }
    for (Transform* child : transform().children()) {
        // A child without a RectTransform ends the descent, so rects below it are not reached from
        // here.
        if (auto* rect = child->object().get_component<RectTransform>()) rect->apply_layout();
    }
}

void RectTransform::mark_layout_dirty() {
    UiSystem* ui = world().system<UiSystem>();
    if (ui) {
        ui->request_layout(*this);
    } else {
        apply_layout();
    }
}

} // namespace engine
