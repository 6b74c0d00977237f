#pragma once
// Graphic: a widget that draws itself (Image, Text) in its RectTransform's
// rect. Graphics are what pointers hit: the topmost graphic under a pointer
// with raycast_target set decides which widget gets the event (UiSystem.hpp).

#include "engine/math/Color.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {

class OverlayPainter;
class RectTransform;

class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycast_target = true;
    // Set by a widget's state (a pressed or disabled button); not saved.
    Color tint = Color::white();

    void describe(Fields& f) override;
    // Joins and leaves the world's list the UI draws from.
    void on_enable() override;
    void on_disable() override;

    // Found once and kept while it lives.
    RectTransform* rect_transform() const;
    Color draw_color() const { return color * tint; }
    // Draws into the overlay; the UI system calls it in hierarchy order.
    virtual void draw(OverlayPainter& painter) = 0;

  private:
    mutable Ref<RectTransform> rect_;
};

} // namespace engine
