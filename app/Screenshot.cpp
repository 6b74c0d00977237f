/*
 * Draws a scene offscreen for a fixed number of frames and saves the last picture as a PNG.
 * Built-in test scenes get a bare World with just the systems they need, while data scenes go
 * through a full Runtime with the game state set up. Both step the world by 1/fps, so the frame
 * count fixes how far the scene has played when the pixels are read.
 */
#include "app/Screenshot.hpp"

#include "app/AdTestScene.hpp"
#include "app/Autopilot.hpp"
#include "app/LevelStart.hpp"
#include "app/OffscreenRun.hpp"
#include "app/RenderTestScene.hpp"
#include "app/Runtime.hpp"
#include "app/UiTestScene.hpp"
#include "engine/core/QuietStderr.hpp"
#include "engine/render/OffscreenContext.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/World.hpp"

#include <memory>

namespace app {

namespace {

bool built_in(const std::string& scene) {
    return scene == render_test_scene || scene == ui_test_scene || scene == ad_test_scene;
}

void shoot_built_in(const Options& options, const std::string& scene) {
    bool ads = scene == ad_test_scene;
    engine::World world;
    std::shared_ptr<engine::ScriptedInputSource> touches;
    // The render test has no widgets and leaves touches null, which later picks the scene to
    // build. Input and UI are added before the renderer, so that in each frame they have done
    // their work when it draws.
    if (scene == ui_test_scene || ads) {
        touches = add_ui_test_systems(
            world, {static_cast<float>(options.width), static_cast<float>(options.height)});
    }
    std::unique_ptr<engine::OffscreenContext> context;
    {
        // Only the making of the GL context is silenced; the inner block ends that before the
        // renderer is added.
        engine::QuietStderr quiet(!options.verbose);
        context = engine::OffscreenContext::create({options.width, options.height});
    }
    auto& renderer = world.add_system<engine::Renderer>(std::move(context));
    if (touches) {
        // The UI scene draws into the renderer's overlay, so it can be built only once the
        // renderer exists. The ad scene is added on top of it and shares its touch script.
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
}

void shoot_data_scene(const Options& options, const std::string& scene) {
    Runtime runtime(options, RunMode::Offscreen);
    Options level = options;
    level.scene = scene;
    runtime.load_scene(start_level(level, runtime.resources(), runtime.saves()));
    std::unique_ptr<Autopilot> autopilot;
    if (options.autopilot) autopilot = std::make_unique<Autopilot>(runtime.script());
    float frame_time = static_cast<float>(1.0 / options.fps);
    for (int i = 0; i < options.frames; ++i) {
        // The autopilot's touches must be queued before the frame that is to read them.
        if (autopilot) autopilot->before_frame(runtime.world());
        runtime.frame(frame_time);
    }
    // renderer() is null only in headless mode, so it can be used unchecked here.
    engine::save_png(runtime.renderer()->read_pixels(), *options.screenshot);
}

} // namespace

// options.screenshot must be set, as it is read without a check. The two checks ahead of
// run_offscreen throw UsageError straight to the caller.
int run_screenshot(const Options& options) {
    // A mistyped folder is said before any frame is drawn.
    check_output_folder("--screenshot", *options.screenshot);
    std::string scene = options.scene.value_or(render_test_scene);
    // The built-in scenes play scripts of their own; a replay there would do nothing.
    if (built_in(scene) && options.replay)
        throw UsageError("--replay needs a data scene (--scene NAME), not \"" + scene + "\"");
    return run_offscreen("screenshot", [&] {
        if (built_in(scene)) {
            shoot_built_in(options, scene);
        } else {
            shoot_data_scene(options, scene);
        }
    });
}

} // namespace app
