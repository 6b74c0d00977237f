/*
 * Keeps enabled graphics in the world's list and looks up their RectTransform on demand, searching
 * again whenever the held reference is empty.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void Graphic::describe(Fields& f) {
    f("color", color)("raycast_target", raycast_target);
}

void Graphic::on_enable() {
    world().enlist(*this);
}

void Graphic::on_disable() {
    world().delist(*this);
}

RectTransform* Graphic::rect_transform() const {
    if (!rect_) rect_ = object().get_component<RectTransform>();
    return rect_.get();
}

} // namespace engine
