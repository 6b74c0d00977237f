/*
 * Turns pointer events into listener calls and a tint. pressed_by_ counts the pointers holding the
 * button, and press_called_ remembers that a release is owed. The tint is worked out afresh from
 * the current state whenever that may have changed.
 */
#include "engine/ui/Button.hpp"

#include "engine/scene/Fields.hpp"

namespace engine {

void Button::describe(Fields& f) {
    f("interactable", interactable)("target_graphic", target_graphic)("normal_color", normal_color)(
        "pressed_color", pressed_color)("disabled_color", disabled_color);
    f("on_click", on_click.calls)("on_press", on_press.calls)("on_release", on_release.calls);
}

void Button::awake() {
    if (!target_graphic) target_graphic = object().get_component<Graphic>();
    refresh_tint();
}

void Button::update() {
    // The public fields, such as interactable, can change without any call here, so the tint is
    // checked each frame.
    refresh_tint();
}

void Button::on_disable() {
    pressed_by_ = 0;
    refresh_tint();
    end_press();
}

void Button::on_pointer_down(const PointerEvent&) {
    ++pressed_by_;
    refresh_tint();
    if (pressed_by_ == 1 && interactable) {
        // Set before the listeners run, so that one which switches the button off still gets its
        // on_release.
        press_called_ = true;
        on_press.invoke();
    }
}

void Button::on_pointer_up(const PointerEvent&) {
    // The count may already be zero, as on_disable resets it while pointers are down.
    if (pressed_by_ > 0) --pressed_by_;
    refresh_tint();
    if (pressed_by_ == 0) end_press();
}

void Button::on_pointer_click(const PointerEvent&) {
    if (interactable) on_click.invoke();
}

// A press always ends in a release, so a held action (firing) never sticks on.
void Button::end_press() {
    if (!press_called_) return;
    press_called_ = false;
    on_release.invoke();
}

void Button::refresh_tint() {
    Graphic* graphic = target_graphic.get();
    if (!graphic) return;
    graphic->tint = !interactable ? disabled_color : pressed() ? pressed_color : normal_color;
}

} // namespace engine
