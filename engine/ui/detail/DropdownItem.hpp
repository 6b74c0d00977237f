#pragma once
// DropdownItem: one entry of an open drop-down list (index >= 0), or the
// blocker behind the list (index -1) that closes it when pressed.

#include "engine/scene/Behaviour.hpp"

namespace engine {

class Dropdown;

class DropdownItem : public Behaviour {
  public:
    Ref<Dropdown> owner;
    int index = -1;

    void describe(Fields& f) override;
    void on_pointer_down(const PointerEvent& event) override;
    void on_pointer_click(const PointerEvent& event) override;
};

} // namespace engine
