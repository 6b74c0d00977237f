#pragma once
// Canvas: the root of a screen-space user interface.
//
// A screen-space overlay canvas is scaled from its reference resolution
// (1280x720): the scale factor blends, in log space, the width ratio and the
// height ratio of the screen to the reference by match_width_or_height
// (0 matches width, 1 height; the default 1 keeps the HUD's height fixed in
// landscape, so wider screens get more room at the sides). With
// fit_reference_inside the scale is instead the smaller of the two ratios, so
// the whole reference layout fits inside a screen of any shape (portrait
// included) and the spare room goes to the longer side. The canvas object's
// transform sits at the origin with that scale, so the world position of any
// widget below it is its pivot's position in screen pixels from the bottom
// left (z = 0). The UI system applies the screen size each frame; a canvas is
// always the root of its widget tree (no nested canvases).
//
// World-space canvases take part in layout and pointer routing only through
// code that places them; they are not drawn.

#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Component.hpp"

#include <array>
#include <string_view>

namespace engine {

class Input;

class Canvas : public Component {
  public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
    friend constexpr std::array<std::string_view, 2> enum_names(RenderMode) {
        return {"screen_space_overlay", "world_space"};
    }

    RenderMode render_mode = RenderMode::ScreenSpaceOverlay;
    Vec2 reference_resolution{1280, 720};
    float match_width_or_height = 1;
    bool fit_reference_inside = false;
    int sort_order = 0; // higher draws later, on top, and gets pointers first

    void describe(Fields& f) override;
    void awake() override;
    // Joins and leaves the world's list the UI lays out, draws and routes pointers through.
    void on_enable() override;
    void on_disable() override;

    // Sets the canvas's scale and size for a screen; a new size asks for a layout.
    void apply_screen(Vec2 screen_size);
    // True once after the canvas was made or the screen size changed.
    bool take_layout_request();
    Vec2 screen_size() const { return screen_size_; }
    float scale_factor() const;
    // The canvas's size in its own units (the screen divided by the scale).
    Vec2 size() const;

    // The world position on this canvas of the touch with that index in the
    // current touch list: the touch's pixel position with z = 0 on an overlay
    // canvas, the zero vector on a world-space canvas or for an index outside
    // the list (such as -1 for a pointer that is not a touch).
    Vec3 touch_position(const Input& input, int touch_index) const;

  private:
    Vec2 screen_size_{1280, 720};
    bool applied_ = false;
    bool layout_requested_ = true;
};

} // namespace engine
