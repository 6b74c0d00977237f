#pragma once
// Image: a sprite (or plain colour) tinted by `color`, in the widget's rect.
//
//   Simple  the sprite stretched over the rect
//   Sliced  corners of `sprite->border()` units keep their size; the middle stretches
//   Filled  only fill_amount (0..1) of the rect is drawn: Horizontal from the
//           left (origin 1: the right), Vertical from the bottom (origin 1: the
//           top), Radial360 around the centre from the top (origin 0 bottom,
//           1 right, 2 top, 3 left), clockwise unless fill_clockwise is off.

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Sprite.hpp"

#include <array>
#include <memory>
#include <string_view>

namespace engine {

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    friend constexpr std::array<std::string_view, 3> enum_names(Type) {
        return {"simple", "sliced", "filled"};
    }
    friend constexpr std::array<std::string_view, 3> enum_names(FillMethod) {
        return {"horizontal", "vertical", "radial_360"};
    }

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fill_method = FillMethod::Horizontal;
    int fill_origin = 0;
    bool fill_clockwise = true;

    void describe(Fields& f) override;
    void draw(OverlayPainter& painter) override;

    float fill_amount() const;
    void set_fill_amount(float amount);

  private:
    void draw_sliced(OverlayPainter& painter, Vec2 min, Vec2 max);
    void draw_linear_fill(OverlayPainter& painter, Vec2 min, Vec2 max);
    void draw_radial_fill(OverlayPainter& painter, Vec2 min, Vec2 max);

    float fill_amount_ = 1;
};

} // namespace engine
