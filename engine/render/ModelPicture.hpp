#pragma once
// ModelPicture: a picture of a model (an object tree, such as an aircraft's
// template) drawn once, offscreen, into pixels that the UI shows as a sprite:
//
//   auto pixels = draw_model_picture(*resources.template_named("Sparrow"), {});
//   image.sprite = std::make_shared<Sprite>(pixels);
//
// It draws the enabled mesh renderers of `root` and of its descendants that
// are switched on, each at its pose relative to `root`, framed so that the
// whole tree fills the picture, seen from `view_from` (a direction from the
// model toward the eye, in the root's space) and lit by `light`'s sun and
// ambient, without fog, over a clear background. Needs a current GL context
// (a Renderer made before); the renderer's next frame sets its own state again.

#include "engine/math/Vec3.hpp"
#include "engine/render/GlContext.hpp"
#include "engine/overlay/Overlay.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/scene/Object.hpp"

#include <memory>

namespace engine {

struct PictureView {
    PixelSize size{256, 256};
    Vec3 view_from{-0.7f, 0.45f, 0.6f}; // ahead, to the left and above
    float field_of_view = 30;           // vertical, degrees
    Environment light;
};

// RGBA pixels, row 0 at the bottom; fully clear where the model is not.
// Throws std::runtime_error when the driver cannot make the offscreen target.
std::shared_ptr<OverlayTexture> draw_model_picture(const Object& root, const PictureView& view);

} // namespace engine
