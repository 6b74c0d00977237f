#pragma once
// Button: calls its click listeners when a pointer that pressed it is
// released over it, while interactable. Its target graphic (by default the
// graphic on its own object) is tinted pressed_color while held and
// disabled_color while not interactable.

#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Listeners.hpp"

namespace engine {

class Button : public Behaviour {
  public:
    bool interactable = true;
    Ref<Graphic> target_graphic;
    Color normal_color = Color::white();
    Color pressed_color{0.72f, 0.72f, 0.72f, 1};
    Color disabled_color{0.55f, 0.55f, 0.55f, 0.6f};

    Listeners<> on_click;

    void describe(Fields& f) override;
    void awake() override;
    void update() override;
    void on_disable() override;

    void on_pointer_down(const PointerEvent& event) override;
    void on_pointer_up(const PointerEvent& event) override;
    void on_pointer_click(const PointerEvent& event) override;

    bool pressed() const { return pressed_by_ > 0; }

  private:
    void refresh_tint();

    int pressed_by_ = 0; // pointers holding it down
};

} // namespace engine
