#include "engine/ui/Graphic.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void Graphic::describe(Fields& f) {
    f("color", color)("raycast_target", raycast_target);
}

RectTransform* Graphic::rect_transform() const {
    return object().get_component<RectTransform>();
}

} // namespace engine
