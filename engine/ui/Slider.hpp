#pragma once
// Slider: a value between min_value and max_value, set by code or by
// pressing and dragging along the slider (left to right, or bottom to top
// when vertical). The value is always kept inside the range (and whole, with
// whole_numbers); value-changed listeners hear every change, and the calls
// data sets in "on_value_changed" run with their fixed arguments. The fill rect's
// far anchor and the handle's anchors follow the value.

#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Listeners.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

class Slider : public Behaviour {
  public:
    float min_value = 0;
    float max_value = 1;
    bool whole_numbers = false;
    bool vertical = false;
    bool interactable = true;
    Ref<RectTransform> fill_rect;
    Ref<RectTransform> handle_rect; // dragged inside its parent's rect

    Listeners<float> on_value_changed;

    void describe(Fields& f) override;
    void start() override;

    float value() const;
    void set_value(float value);
    void set_value_without_notify(float value);
    float normalized_value() const;

    void on_pointer_down(const PointerEvent& event) override;
    void on_drag(const PointerEvent& event) override;
    bool takes_drags() const override { return true; }

  private:
    float clamped(float value) const;
    void set_from_pointer(Vec2 screen_point);
    void refresh_visuals();

    float value_ = 0;
};

} // namespace engine
