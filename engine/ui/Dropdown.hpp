#pragma once
// Dropdown: one choice out of a list of options, shown in its caption text.
//
// A click opens the list: a screen-wide blocker and one item per option are
// made as the last children of the canvas, so they draw on top and catch the
// next press. Picking an item sets the value and closes the list; a press
// outside closes it unchanged. Setting a different value (by code or by
// picking) calls the value-changed listeners with the new index, then the
// calls data sets in "on_value_changed", with their fixed arguments.

#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Listeners.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"

#include <string>
#include <vector>

namespace engine {

class Dropdown : public Behaviour {
  public:
    std::vector<std::string> options;
    bool interactable = true;
    Ref<Text> caption;
    Color list_color{0.09f, 0.11f, 0.15f, 0.96f};
    Color selected_color{0.16f, 0.55f, 0.78f, 1};
    Color item_text_color = Color::white();

    Listeners<int> on_value_changed;

    void describe(Fields& f) override;
    void start() override;
    void on_disable() override;
    void on_pointer_click(const PointerEvent& event) override;

    int value() const;
    void set_value(int value);
    void set_value_without_notify(int value);
    // Refreshes the caption after options changed.
    void refresh_caption();

    bool is_open() const { return static_cast<bool>(list_); }
    void open();
    void close();
    // Picks option `index` (an item calls this); -1 just closes.
    void choose(int index);

  private:
    int clamped(int value) const;
    void add_item(Transform& list, int index, Vec2 size);

    int value_ = 0;
    Ref<Object> list_;
};

} // namespace engine
