#pragma once
// Runtime: one World with every engine system a run needs, for one of three
// modes, plus the platform services and the scene loading that goes with them.
//
//   Headless   no window, no GL: scripted input, silent audio, no renderer.
//   Offscreen  scripted input, silent audio, an EGL offscreen renderer (screenshots).
//   Window     an SDL window with GL, SDL input (plus the scripted source, which the
//              desktop controls and the autopilot touch through), SDL audio.
//
// Systems are added in this order, which is the order the world calls them:
//   Input, UiSystem (routes the frame's touches after Input, fills the overlay
//   before the renderer draws it), PhysicsWorld, Navigation, AudioSystem, the
//   platform services (scene manager, preferences, random, network), the
//   Renderer, and last the house ads with the advertising controller's keeper
//   (HouseAds.hpp).
// Navigation takes the walkable surfaces of each scene the scene manager loads,
// when it hears the load (System::scene_loaded), and builds the mesh when an
// agent first asks for it.
//
// The renderer draws at the chosen render scale (RenderScaleChoice.hpp); an
// automatic one follows the frame times handed to frame_took(). Without
// --render-scale a change of the saved setting takes effect at the next frame.
//
// Input goes device, then --replay's events, then --record (window play only).
//
// Needs register_engine_types() and register_game_types() to have run.

#include "app/CommandLine.hpp"
#include "app/SaveFolder.hpp"
#include "engine/data/Resources.hpp"
#include "engine/input/ScriptedInputSource.hpp"
#include "engine/scene/World.hpp"

#include <memory>
#include <string>

namespace engine {
class AudioSystem;
class AutoRenderScale;
class PreferenceStore;
class InputRecorder;
class Renderer;
class SceneManager;
class SdlInputSource;
} // namespace engine

namespace app {

enum class RunMode { Headless, Offscreen, Window };

class Runtime {
  public:
    // Throws UsageError (no place for saves), engine::DataError (a bad --replay
    // file), std::runtime_error (no GL, no window: the message says which).
    Runtime(const Options& options, RunMode mode);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    engine::World& world() { return world_; }
    engine::Resources& resources() { return resources_; }
    engine::SceneManager& scenes() { return *scenes_; }
    engine::PreferenceStore& saves();
    engine::AudioSystem& audio() { return *audio_; }
    // Null headless.
    engine::Renderer* renderer() { return renderer_; }
    // Null unless in a window.
    engine::SdlInputSource* sdl_input() { return sdl_input_.get(); }
    // Touches, keys and tilt queued here reach the next frame, in every mode.
    engine::ScriptedInputSource& script() { return *script_; }
    // Null unless the options ask for --record.
    const engine::InputRecorder* recorder() const { return recorder_.get(); }

    // Loads a scene now; throws engine::DataError and keeps the current scene.
    void load_scene(const std::string& name);
    // One frame; throws engine::DataError when a deferred scene load failed.
    void frame(float unscaled_delta);
    // How long the last frame took in real time, for the automatic render scale.
    void frame_took(float seconds);

  private:
    void add_systems(RunMode mode, const Options& options);
    void use_render_scale(RenderScale scale);
    // The saved setting is followed as it changes (the hangar writes it),
    // unless the command line chose the scale.
    void follow_saved_render_scale();

    engine::Resources resources_;
    SaveFolder saves_; // outlives the world, whose store writes into it
    engine::World world_;
    std::shared_ptr<engine::ScriptedInputSource> script_;
    std::shared_ptr<engine::SdlInputSource> sdl_input_;
    std::shared_ptr<engine::InputRecorder> recorder_;
    engine::SceneManager* scenes_ = nullptr;
    engine::AudioSystem* audio_ = nullptr;
    engine::Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::AutoRenderScale> auto_render_scale_; // null unless automatic
    bool scale_from_command_line_ = false;
    std::optional<int> followed_setting_; // the saved value the scale was last set from
};

} // namespace app
