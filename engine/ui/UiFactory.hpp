#pragma once
// Ready-made widgets in the HUD's look (dark translucent rounded panels,
// white capitals, a cyan accent), for scenes built in code and the UI test
// scene. Each makes a child object of `parent` with a RectTransform placed at
// `anchor` of the parent (pivot there too) with the given offset and size.

#include "engine/math/Color.hpp"
#include "engine/math/Vec2.hpp"

#include <string>
#include <vector>

namespace engine {

class World;
class Object;
class Transform;
class Image;
class Text;
class Button;
class Slider;
class Dropdown;
class ScrollView;

namespace ui_theme {
inline constexpr Color panel{0.07f, 0.09f, 0.13f, 0.82f};
inline constexpr Color accent{0.18f, 0.78f, 1.0f, 1};
inline constexpr Color text = Color::white();
inline constexpr Color track{1, 1, 1, 0.18f};
} // namespace ui_theme

struct WidgetPlace {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{200, 88};
};

Object& make_canvas(World& world, std::string name);
Image& make_image(Transform& parent, std::string name, const WidgetPlace& place, Color color,
                  const char* sprite_recipe = nullptr);
Text& make_text(Transform& parent, std::string name, std::string text, const WidgetPlace& place,
                float font_size = 32);
Button& make_button(Transform& parent, std::string name, std::string label,
                    const WidgetPlace& place);
Slider& make_slider(Transform& parent, std::string name, const WidgetPlace& place,
                    bool vertical = false);
Dropdown& make_dropdown(Transform& parent, std::string name, std::vector<std::string> options,
                        const WidgetPlace& place);
// A clipped panel scrolling vertically over a content rect of `content_size`,
// its top left at the panel's; widgets go under the scroll view's content.
ScrollView& make_scroll_view(Transform& parent, std::string name, const WidgetPlace& place,
                             Vec2 content_size);

} // namespace engine
