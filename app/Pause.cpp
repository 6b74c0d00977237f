/*
 * Flips one flag and brings the world's clock, the sound and a banner into line with it.
 */
#include "app/Pause.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiFactory.hpp"

namespace app {

void Pause::toggle(engine::World& world) {
    paused_ = !paused_;
    world.clock().set_time_scale(paused_ ? 0.0f : 1.0f);
    // A world without an audio system can still be paused.
    if (auto* audio = world.system<engine::AudioSystem>()) {
        if (paused_) {
            audio->pause_all();
        } else {
            audio->resume_all();
        }
    }
    if (paused_) {
        show_banner(world);
    } else if (banner_) {
        // Skipped when the banner has already gone, since the reference then tests false.
        world.destroy(*banner_);
    }
}

void Pause::show_banner(engine::World& world) {
    engine::Object& canvas = engine::make_canvas(world, "Pause banner");
    canvas.get_component<engine::Canvas>()->sort_order = 100; // over the HUD
    engine::Transform& root = canvas.transform();
    // Black at 45 percent over the whole canvas, so the halted scene shows through dimmed.
    engine::Image& shade = engine::make_image(root, "Shade", {}, {0, 0, 0, 0.45f});
    shade.rect_transform()->stretch();
    engine::make_text(root, "Paused", "PAUSED\nESC TO GO ON", {{0.5f, 0.5f}, {0, 0}, {700, 220}},
                      64);
    banner_ = canvas;
}

} // namespace app
