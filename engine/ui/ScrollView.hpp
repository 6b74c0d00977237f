#pragma once
// ScrollView: a viewport (this object's rect, with a ClipRect beside it so
// only that window of the content shows) over a larger content rect, a
// direct child that a finger drags along the enabled axes. The content never leaves a gap:
// its edges stop at the viewport's, and along an axis where it is smaller
// than the viewport it does not move. A finger that goes down on a button in
// the list and moves scrolls it without clicking (PointerRouter.hpp).
// Dragging moves the content's anchored position, so layout keeps the scroll.
//
//   { "type": "ScrollView", "fields": { "content": "@Levels/Viewport/Content" } }

#include "engine/scene/Behaviour.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

class ScrollView : public Behaviour {
  public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;

    void describe(Fields& f) override;
    void on_drag(const PointerEvent& event) override;
    bool takes_drags() const override { return true; }

  private:
    // Moves the content by `offset` (viewport units), as far as its edges allow.
    void scroll_by(Vec2 offset);
};

} // namespace engine
