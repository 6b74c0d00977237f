#include "engine/ui/Button.hpp"

#include "engine/scene/Fields.hpp"

namespace engine {

void Button::describe(Fields& f) {
    f("interactable", interactable)("target_graphic", target_graphic)("normal_color", normal_color)(
        "pressed_color", pressed_color)("disabled_color", disabled_color);
}

void Button::awake() {
    if (!target_graphic) target_graphic = object().get_component<Graphic>();
    refresh_tint();
}

void Button::update() {
    refresh_tint();
}

void Button::on_disable() {
    pressed_by_ = 0;
    refresh_tint();
}

void Button::on_pointer_down(const PointerEvent&) {
    ++pressed_by_;
    refresh_tint();
}

void Button::on_pointer_up(const PointerEvent&) {
    if (pressed_by_ > 0) --pressed_by_;
    refresh_tint();
}

void Button::on_pointer_click(const PointerEvent&) {
    if (interactable) on_click.invoke();
}

void Button::refresh_tint() {
    Graphic* graphic = target_graphic.get();
    if (!graphic) return;
    graphic->tint = !interactable ? disabled_color : pressed() ? pressed_color : normal_color;
}

} // namespace engine
