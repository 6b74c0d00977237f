#pragma once
// RectTransform: a widget's rectangle, laid out against its parent's.
//
// The object's Transform stays the truth for where the widget is: layout only
// computes the Transform's local position (x, y; z is kept) from the anchors,
// pivot and anchored position, when the screen size changes, when a setter
// below is called (for this rect and its children), or at the next frame after
// mark_layout_dirty(). Code that moves the Transform afterwards wins until the
// next layout. Clones keep the pose they were given.
//
// Sizes are never stale: size() follows the parent chain up to the canvas.
// Local units are canvas units (pixels at the 1280x720 reference).

#include "engine/math/Vec2.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/detail/CachedComponent.hpp"

namespace engine {

class RectTransform : public Component {
  public:
    struct Rect {
        Vec2 min; // relative to the pivot, in local units
        Vec2 size;
        Vec2 max() const { return min + size; }
        bool contains(Vec2 p) const {
            return p.x >= min.x && p.y >= min.y && p.x <= max().x && p.y <= max().y;
        }
    };

    void describe(Fields& f) override;

    Vec2 anchor_min() const { return anchor_min_; }
    Vec2 anchor_max() const { return anchor_max_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 size_delta() const { return size_delta_; }
    Vec2 anchored_position() const { return anchored_position_; }
    void set_anchors(Vec2 anchor_min, Vec2 anchor_max);
    void set_pivot(Vec2 pivot);
    void set_size_delta(Vec2 size_delta);
    void set_anchored_position(Vec2 position);
    // Fixed size at a point of the parent: both anchors at `anchor`.
    void place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
    // Fills the parent, inset by `inset` on every side.
    void stretch(float inset = 0);

    Vec2 size() const;
    Rect rect() const;
    // Whether a screen point (pixels) falls inside the rect as it is drawn.
    bool contains_screen_point(Vec2 point) const;

    // Writes this rect's local position and lays out its children.
    void apply_layout();
    // Lays this rect out at the next frame (now, if no UI system runs).
    void mark_layout_dirty();

  private:
    const RectTransform* parent_rect() const;
    const Canvas* own_canvas() const;

    Vec2 anchor_min_{0.5f, 0.5f};
    Vec2 anchor_max_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 size_delta_{100, 100};
    Vec2 anchored_position_;
    // Every graphic's size asks these each frame, up its chain of parents.
    mutable CachedComponent<RectTransform> parent_rect_;
    mutable CachedComponent<Canvas> canvas_;
};

} // namespace engine
