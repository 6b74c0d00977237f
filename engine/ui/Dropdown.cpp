/*
 * Holds a chosen index and builds a temporary list of items to change it. A click toggles the
 * list; open creates it under the canvas, with each item carrying its index and a reference back
 * here. Picking goes through choose, which closes the list and then sets the value, and that
 * refreshes the caption before listeners run.
 */
#include "engine/ui/Dropdown.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteRecipes.hpp"
#include "engine/ui/detail/DropdownItem.hpp"

#include <algorithm>

namespace engine {

void Dropdown::describe(Fields& f) {
    f("options", options)("interactable", interactable)("caption", caption)(
        "list_color", list_color)("selected_color", selected_color)(
        "item_text_color", item_text_color)("value", value_, Range::size());
    f("on_value_changed", on_value_changed.calls);
}

void Dropdown::start() {
    refresh_caption();
}

void Dropdown::on_disable() {
    close();
}

int Dropdown::clamped(int value) const {
    // Without options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (options.empty()) return 0;
    return std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

int Dropdown::value() const {
    // Clamped on reading too, because options is public and may have shrunk since value_ was
    // stored.
    return clamped(value_);
}

void Dropdown::set_value_without_notify(int value) {
    value_ = clamped(value);
    refresh_caption();
}

void Dropdown::set_value(int value) {
    // Compares with the clamped value, not the raw one: with three options and a stored 7, the
    // value reads as 2, so setting 2 notifies nobody.
    int before = this->value();
    set_value_without_notify(value);
    if (value_ != before) on_value_changed.invoke(value_);
}

void Dropdown::refresh_caption() {
    if (!caption) return;
    caption->text = options.empty() ? std::string() : options[static_cast<std::size_t>(value())];
}

void Dropdown::on_pointer_click(const PointerEvent&) {
    if (!interactable) return;
    if (is_open()) {
        close();
    } else {
        open();
    }
}

void Dropdown::choose(int index) {
    // Closing first means listeners called by set_value find the list already gone and may open it
    // again.
    close();
    if (index >= 0) set_value(index);
}

void Dropdown::close() {
    if (Object* list = list_.get()) world().destroy(*list);
    list_.reset();
}

void Dropdown::open() {
    Canvas* canvas = object().get_component_in_parent<Canvas>();
    RectTransform* own = object().get_component<RectTransform>();
    // Leaves before anything is created, so is_open stays false when there is nothing to show or
    // nowhere to put it.
    if (!canvas || !own || options.empty()) return;

    Object& list = world().create_object(object().name() + " list", &canvas->transform());
    // Everything below hangs under this one object, so close needs to destroy only it.
    list_ = Ref<Object>(list);
    list.add_component<RectTransform>().stretch();

    Object& blocker = world().create_object("Blocker", &list.transform());
    blocker.add_component<RectTransform>().stretch();
    // Invisible, but still a graphic, which is what pointers hit. Made before the items, it lies
    // beneath them and catches the presses that miss them.
    blocker.add_component<Image>().color = Color::clear();
    DropdownItem& closer = blocker.add_component<DropdownItem>();
    closer.owner = Ref<Dropdown>(this);

    // The items hang below the drop-down, as wide as it, one of its height each.
    Vec2 size = own->size();
    Object& panel = world().create_object("Items", &list.transform());
    auto& panel_rect = panel.add_component<RectTransform>();
    float height = size.y * static_cast<float>(options.size());
    panel_rect.place({0, 0}, {0, 1}, {0, 0}, {size.x, height});
    RectTransform::Rect r = own->rect();
    // Moves the panel to the drop-down's own bottom left corner, taken through its transform into
    // world space.
    panel.transform().set_position(own->transform().transform_point(Vec3{r.min.x, r.min.y, 0}));
    auto& background = panel.add_component<Image>();
    background.sprite = recipe_sprite("rounded_rect");
    background.type = Image::Type::Sliced;
    background.color = list_color;
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        add_item(panel.transform(), i, size);
}

void Dropdown::add_item(Transform& panel, int index, Vec2 size) {
    Object& item = world().create_object(options[static_cast<std::size_t>(index)], &panel);
    // Rows step downwards by one height: at a height of 40, index 2 sits at -80.
    item.add_component<RectTransform>().place({0, 1}, {0, 1},
                                              {0, -size.y * static_cast<float>(index)}, size);
    auto& image = item.add_component<Image>();
    image.sprite = recipe_sprite("rounded_rect");
    image.type = Image::Type::Sliced;
    // Unselected rows are clear yet keep their image, so they can still be hit.
    image.color = index == value() ? selected_color : Color::clear();
    auto& pick = item.add_component<DropdownItem>();
    pick.owner = Ref<Dropdown>(this);
    pick.index = index;

    Object& label = world().create_object("Label", &item.transform());
    label.add_component<RectTransform>().stretch(12);
    auto& text = label.add_component<Text>();
    text.text = options[static_cast<std::size_t>(index)];
    text.color = item_text_color;
    text.font_size = caption ? caption->font_size : 28;
    text.alignment = TextAnchor::MiddleLeft;
    // Lets a press on the words reach the item's image, where the DropdownItem is.
    text.raycast_target = false;
}

} // namespace engine
