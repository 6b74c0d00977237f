/*
 * Assembles a run's world from the options and drives it frame by frame. The constructor adds
 * input, interface, physics, navigation, audio and platform services, then a renderer unless the
 * run is headless. After that the caller loads a scene, calls frame for each step, and may report
 * how long a frame took so that automatic scaling can adjust. The render scale comes from the
 * command line for the whole run, or else follows the saved setting as it changes.
 */
#include "app/Runtime.hpp"

#include "app/HouseAds.hpp"
#include "app/MergedInputSource.hpp"
#include "app/PlatformServices.hpp"
#include "app/RenderScaleChoice.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/QuietStderr.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputRecorder.hpp"
#include "engine/input/InputReplay.hpp"
#include "engine/input/SdlInputSource.hpp"
#include "engine/nav/Navigation.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/platform/SceneManager.hpp"
#include "engine/render/AutoRenderScale.hpp"
#include "engine/render/OffscreenContext.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Window.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/state/SavedKeys.hpp"

#include <stdexcept>

namespace app {

namespace {

// Seconds a frame may take under automatic scaling, that is 60 frames per second.
constexpr float frame_budget = 1.0f / 60;

engine::AudioSystem& add_audio(engine::World& world, RunMode mode, bool verbose) {
    if (mode == RunMode::Window) {
        try {
            engine::QuietStderr quiet(!verbose);
            return world.add_system<engine::AudioSystem>(engine::AudioOutput::Sdl);
        } catch (const std::runtime_error& error) {
            // A machine without a sound card can still play.
            engine::log_warning("no sound device; playing silent");
            if (verbose) engine::log_info(error.what());
        }
    }
    return world.add_system<engine::AudioSystem>();
}

} // namespace

Runtime::Runtime(const Options& options, RunMode mode)
    : resources_(data_directory(options)), saves_(options),
      script_(std::make_shared<engine::ScriptedInputSource>()) {
    add_systems(mode, options);
    scale_from_command_line_ = options.render_scale.has_value();
    // A headless run has no renderer, so there is no scale to set.
    if (!renderer_) return;
    if (scale_from_command_line_) {
        use_render_scale(*options.render_scale);
    } else {
        follow_saved_render_scale();
    }
}

Runtime::~Runtime() {
    // Objects go first: their on_destroy may still talk to the systems.
    world_.clear();
}

// The order counts: input sources are wrapped from the inside out before Input receives the final
// one, and the interface must exist before the renderer's overlay is handed to it.
void Runtime::add_systems(RunMode mode, const Options& options) {
    std::unique_ptr<engine::Window> window;
    std::shared_ptr<engine::InputSource> source = script_;
    if (mode == RunMode::Window) {
        engine::QuietStderr quiet(!options.verbose);
        window = engine::Window::create("Stormwing", {options.width, options.height});
        sdl_input_ = std::make_shared<engine::SdlInputSource>(window->sdl_window());
        source = std::make_shared<MergedInputSource>(
            std::vector<std::shared_ptr<engine::InputSource>>{sdl_input_, script_});
    } else {
        // Without a window there is no live source to report a size, so the scripted one is given
        // the size from the options.
        script_->set_screen_size(
            {static_cast<float>(options.width), static_cast<float>(options.height)});
    }
    if (options.replay) {
        source = std::make_shared<engine::InputReplay>(
            source, engine::InputRecording::load(*options.replay), world_.clock());
    }
    if (mode == RunMode::Window && options.record) {
        // Wraps whatever source stands by now, a replay included, so the recording holds what the
        // game receives.
        recorder_ = std::make_shared<engine::InputRecorder>(source, world_.clock());
        source = recorder_;
    }
    world_.add_system<engine::Input>(world_.clock(), source);
    auto& ui = world_.add_system<engine::UiSystem>();
    engine::PhysicsWorld::of(world_);
    engine::Navigation::of(world_);
    audio_ = &add_audio(world_, mode, options.verbose);
    add_platform_services(world_, resources_, options, saves_.path());
    scenes_ = world_.system<engine::SceneManager>();
    if (mode == RunMode::Headless) return add_house_ads(world_, resources_, false);
    std::unique_ptr<engine::GlContext> context;
    if (window) {
        // The window itself serves as the GL context. Moving the pointer leaves the object in
        // place, so the SDL handle given to the input source above stays the same.
        context = std::move(window);
    } else {
        engine::QuietStderr quiet(!options.verbose);
        context = engine::OffscreenContext::create({options.width, options.height});
    }
    renderer_ = &world_.add_system<engine::Renderer>(std::move(context));
    ui.set_overlay(&renderer_->overlay());
    add_house_ads(world_, resources_, true);
}

void Runtime::use_render_scale(RenderScale scale) {
    // A fixed scale drops the automatic scaler, which makes frame_took do nothing.
    auto_render_scale_ =
        scale.automatic ? std::make_unique<engine::AutoRenderScale>(frame_budget) : nullptr;
    renderer_->set_render_scale(scale.fraction);
}

void Runtime::follow_saved_render_scale() {
    int setting = saves().get_int(game::saved::RenderScale);
    // Called before every frame, so an unchanged setting must end here; otherwise the automatic
    // scaler would start afresh each time and a bad value would be logged again and again.
    if (followed_setting_ == setting) return;
    followed_setting_ = setting;
    // Empty options carry no --render-scale, so the saved value decides.
    use_render_scale(chosen_render_scale(Options{}, saves()));
}

engine::PreferenceStore& Runtime::saves() {
    return *world_.system<engine::PreferenceStore>();
}

void Runtime::load_scene(const std::string& name) {
    scenes_->load_now(name);
}

void Runtime::frame(float unscaled_delta) {
    if (renderer_ && !scale_from_command_line_) follow_saved_render_scale();
    world_.frame(unscaled_delta);
    // A load that failed during the frame is kept by the scene manager; throwing it here, after
    // the world's frame has finished, hands it to the caller.
    if (scenes_->failed_load()) throw *scenes_->failed_load();
}

void Runtime::frame_took(float seconds) {
    if (auto_render_scale_) renderer_->set_render_scale(auto_render_scale_->add_frame(seconds));
}

} // namespace app
