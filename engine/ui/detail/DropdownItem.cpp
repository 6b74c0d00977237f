#include "engine/ui/detail/DropdownItem.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/ui/Dropdown.hpp"

namespace engine {

void DropdownItem::describe(Fields& f) {
    f("owner", owner)("index", index, Range::from(-1, Range::largest)); // -1: the blocker
}

// A press outside the list closes it at once; picking waits for the release.
void DropdownItem::on_pointer_down(const PointerEvent&) {
    if (index < 0 && owner) owner->close();
}

void DropdownItem::on_pointer_click(const PointerEvent&) {
    if (index >= 0 && owner) owner->choose(index);
}

} // namespace engine
