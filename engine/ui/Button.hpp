#pragma once
// Button: while interactable, calls
//   on_press    when the first pointer presses it,
//   on_release  when the last pointer that held it lets go (or the button is
//               switched off while held), after an on_press,
//   on_click    when a pointer that pressed it is released over it.
// In data each is a list of operation calls (Listeners.hpp):
//   "on_click": [{ "target": "@HUD/Tilt control", "operation": "Kalibrovka" }]
// Its target graphic (by default the graphic on its own object) is tinted
// pressed_color while held and disabled_color while not interactable.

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
    Listeners<> on_press;
    Listeners<> on_release;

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
    void end_press();

    int pressed_by_ = 0;        // pointers holding it down
    bool press_called_ = false; // on_press ran for this hold, so on_release is owed
};

} // namespace engine
