/*
 * Builds widgets as small object trees and returns the component a caller will want to adjust.
 * make_widget() creates and places the root object, rounded() gives it a background, and label()
 * adds a text child; the make_ functions combine these and then add the controlling component.
 * Children are created in drawing order, since later siblings draw over earlier ones. References
 * between the parts are set before the widget is refreshed for the first time.
 */
#include "engine/ui/UiFactory.hpp"

#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/ClipRect.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/SpriteRecipes.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

namespace {

Object& make_widget(Transform& parent, std::string name, const WidgetPlace& place) {
    Object& object = parent.object().world().create_object(std::move(name), &parent);
    // The anchor doubles as the pivot: {1, 1} pins the widget's top right corner to the parent's,
    // and a negative position moves it inwards.
    object.add_component<RectTransform>().place(place.anchor, place.anchor, place.position,
                                                place.size);
    return object;
}

// The sliced type keeps the rounded corners from stretching along with the rect.
Image& rounded(Object& object, Color color) {
    auto& image = object.add_component<Image>();
    image.sprite = recipe_sprite("rounded_rect");
    image.type = Image::Type::Sliced;
    image.color = color;
    return image;
}

Text& label(Object& parent, std::string text, float font_size, float inset) {
    Object& object = parent.world().create_object("Label", &parent.transform());
    object.add_component<RectTransform>().stretch(inset);
    auto& label = object.add_component<Text>();
    label.text = std::move(text);
    label.font_size = font_size;
    label.bold = true;
    label.color = ui_theme::text;
    // UiSystem::raycast() passes over this text, so a press on it reaches the background image of
    // the widget below.
    label.raycast_target = false;
    return label;
}

} // namespace

Object& make_canvas(World& world, std::string name) {
    Object& object = world.create_object(std::move(name));
    // A zero pivot puts the canvas's local origin at its bottom left corner.
    object.add_component<RectTransform>().set_pivot(Vec2::zero());
    object.add_component<Canvas>();
    return object;
}

Image& make_image(Transform& parent, std::string name, const WidgetPlace& place, Color color,
                  const char* sprite_recipe) {
    auto& image = make_widget(parent, std::move(name), place).add_component<Image>();
    image.color = color;
    // Without a recipe the image keeps its default sprite; an unknown recipe name sets it to null.
    if (sprite_recipe) image.sprite = recipe_sprite(sprite_recipe);
    return image;
}

// Unlike label(), this places the text by WidgetPlace instead of stretching it, and leaves it in
// the regular weight.
Text& make_text(Transform& parent, std::string name, std::string text, const WidgetPlace& place,
                float font_size) {
    auto& widget = make_widget(parent, std::move(name), place).add_component<Text>();
    widget.text = std::move(text);
    widget.font_size = font_size;
    widget.color = ui_theme::text;
    return widget;
}

Button& make_button(Transform& parent, std::string name, std::string text,
                    const WidgetPlace& place) {
    Object& object = make_widget(parent, std::move(name), place);
    rounded(object, ui_theme::panel);
    label(object, std::move(text), 30, 8);
    return object.add_component<Button>();
}

// The root carries the track image and the Slider. Fill is created before Handle Area, so the
// handle draws over it.
Slider& make_slider(Transform& parent, std::string name, const WidgetPlace& place, bool vertical) {
    Object& object = make_widget(parent, std::move(name), place);
    rounded(object, ui_theme::track);
    Object& fill = object.world().create_object("Fill", &object.transform());
    auto& fill_rect = fill.add_component<RectTransform>();
    fill_rect.set_pivot(Vec2::zero());
    fill_rect.set_size_delta(Vec2::zero()); // sized by its anchors alone
    rounded(fill, ui_theme::accent).raycast_target = false;

    // The handle slides in an area inset by half its size, so it stays on the track.
    float knob = vertical ? place.size.x : place.size.y;
    Object& area = object.world().create_object("Handle Area", &object.transform());
    auto& area_rect = area.add_component<RectTransform>();
    area_rect.set_anchors(Vec2::zero(), Vec2::one());
    area_rect.set_size_delta(vertical ? Vec2{0, -knob} : Vec2{-knob, 0});
    Object& handle = object.world().create_object("Handle", &area.transform());
    auto& handle_rect = handle.add_component<RectTransform>();
    handle_rect.set_size_delta(vertical ? Vec2{8, knob + 8} : Vec2{knob + 8, 8});
    auto& handle_image = handle.add_component<Image>();
    handle_image.sprite = recipe_sprite("circle");
    // Neither the fill nor the handle takes presses; they fall through to the track image, on the
    // object that has the Slider.
    handle_image.raycast_target = false;

    auto& slider = object.add_component<Slider>();
    slider.vertical = vertical;
    slider.fill_rect = Ref<RectTransform>(&fill_rect);
    slider.handle_rect = Ref<RectTransform>(&handle_rect);
    // Must follow the two refs: the code above gives fill and handle no position for the value, so
    // writing the unchanged value back puts them in place without a change notice.
    slider.set_value_without_notify(slider.value());
    return slider;
}

Dropdown& make_dropdown(Transform& parent, std::string name, std::vector<std::string> options,
                        const WidgetPlace& place) {
    Object& object = make_widget(parent, std::move(name), place);
    rounded(object, ui_theme::panel);
    Text& caption = label(object, "", 28, 16);
    caption.alignment = TextAnchor::MiddleLeft;
    // The recipe points up, so half a turn makes it point down. The turn is about the pivot on the
    // arrow's right edge, which swings the 28 unit square into the last 28 units before the
    // panel's right edge.
    make_image(object.transform(), "Arrow", {{1, 0.5f}, {-28, 0}, {28, 28}}, ui_theme::accent,
               "arrow")
        .transform()
        .set_local_euler_angles({0, 0, 180});
    auto& dropdown = object.add_component<Dropdown>();
    dropdown.options = std::move(options);
    dropdown.caption = Ref<Text>(&caption);
    // Needs both the options and the caption ref, so it comes last; the label was created with
    // empty text.
    dropdown.refresh_caption();
    return dropdown;
}

ScrollView& make_scroll_view(Transform& parent, std::string name, const WidgetPlace& place,
                             Vec2 content_size) {
    Object& object = make_widget(parent, std::move(name), place);
    rounded(object, ui_theme::panel); // catches presses between the widgets too
    // Sits on the panel object, so it clips the content and everything below it.
    object.add_component<ClipRect>();
    Object& content = object.world().create_object("Content", &object.transform());
    auto& content_rect = content.add_component<RectTransform>();
    // Anchor and pivot are both the top left, so a taller content rect grows downwards and its top
    // stays put.
    content_rect.place({0, 1}, {0, 1}, Vec2::zero(), content_size);
    auto& scroll = object.add_component<ScrollView>();
    scroll.content = Ref<RectTransform>(&content_rect);
    return scroll;
}

} // namespace engine
