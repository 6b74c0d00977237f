#pragma once
// ClipRect: on a panel (an object with a RectTransform), keeps what the panel
// and everything under it draws, and where pointers can hit them, inside the
// panel's rect on screen (its axis-aligned bounds, should it be turned). A
// clip rect inside another is cut to both. In data: { "type": "ClipRect" }.
// A scroll view's viewport carries one (ScrollView.hpp).

#include "engine/scene/Component.hpp"
#include "engine/ui/ClipBox.hpp"

#include <optional>

namespace engine {

class ClipRect : public Component {
  public:
    // The rect's bounds on screen; none without a RectTransform.
    std::optional<ClipBox> screen_box() const;
    // Joins and leaves the world's list the UI reads.
    void on_enable() override;
    void on_disable() override;
};

} // namespace engine
