#pragma once
// WorldSprite: a flat picture standing in the world and always facing the
// camera: health bars over bases, markers, flares. It stands at its object's
// position (drawn interpolated, as moving meshes are); `size` is in world
// units, times the object's scale.
//
// `fill` (0 to 1) keeps the left part of the quad in `color` and shows the
// rest in `background` (clear by default: nothing), as a health bar does; the
// picture, if any, is cut at the same place. A `texture` ("texture:spot", a
// soft round spot, suits markers and flares) is tinted by the colours;
// `additive` makes the sprite glow.
//
// WorldSpritePass draws every enabled one, after each view's surfaces and
// particles: depth-tested, so hills and buildings hide it, but without depth
// writes, farthest first.

#include "engine/math/Color.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/Component.hpp"

#include <memory>

namespace engine {

class WorldSprite : public Component {
  public:
    Vec2 size{1, 1};
    Color color = Color::white();
    Color background{0, 0, 0, 0};
    float fill = 1;
    bool additive = false;
    std::shared_ptr<Texture> texture; // null: plain colour

    void describe(Fields& f) override;
};

} // namespace engine
