#include "app/Screenshot.hpp"

#include "app/AdTestScene.hpp"
#include "app/RenderTestScene.hpp"
#include "app/UiTestScene.hpp"
#include "engine/render/OffscreenContext.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/World.hpp"

#include <iostream>
#include <stdexcept>

namespace app {

int run_screenshot(const Options& options) {
    std::string scene = options.scene.value_or(render_test_scene);
    bool ads = scene == ad_test_scene;
    if (scene != render_test_scene && scene != ui_test_scene && !ads) {
        std::cerr << "stormwing: no scene named '" << scene
                  << "' to take a screenshot of (known: " << render_test_scene << ", "
                  << ui_test_scene << ", " << ad_test_scene << ")\n";
        return 2;
    }
    try {
        engine::World world;
        std::shared_ptr<engine::ScriptedInputSource> touches;
        if (scene == ui_test_scene || ads) {
            touches = add_ui_test_systems(
                world, {static_cast<float>(options.width), static_cast<float>(options.height)});
        }
        auto& renderer = world.add_system<engine::Renderer>(
            engine::OffscreenContext::create({options.width, options.height}));
        if (touches) {
            build_ui_test_scene(world, renderer.overlay(), touches);
            if (ads) build_ad_test_scene(world, touches);
        } else {
            build_render_test_scene(world);
        }
        float frame_time = static_cast<float>(1.0 / options.fps);
        for (int i = 0; i < options.frames; ++i)
            world.frame(frame_time);
        engine::save_png(renderer.read_pixels(), *options.screenshot);
        world.clear();
    } catch (const std::exception& error) {
        std::cerr << "stormwing: screenshot failed: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace app
