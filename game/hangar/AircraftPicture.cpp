/*
 * Draws the template at start into a 256 by 160 sprite and gives it to the Image on the same
 * object.
 */
#include "game/hangar/AircraftPicture.hpp"

#include "engine/render/ModelPicture.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Image.hpp"

#include <memory>

namespace game {

void AircraftPicture::describe(engine::Fields& f) {
    f("aircraft", aircraft);
}

void AircraftPicture::start() {
    auto* image = object().get_component<engine::Image>();
    // All checks come before the drawing, so a failed one leaves the sprite untouched.
    if (!aircraft || !image || !world().system<engine::Renderer>()) return;
    engine::PictureView view;
    view.size = {256, 160};
    view.view_from = {-0.8f, 0.5f, 0.5f};
    image->sprite = std::make_shared<engine::Sprite>(engine::draw_model_picture(*aircraft, view));
}

} // namespace game
