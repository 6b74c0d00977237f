/*
 * Opens the game window, loads the starting level and runs the frame loop until the window closes
 * or the asked game time has passed. The runtime made in run_window is lent to play, where desktop
 * controls and autopilot act before each unpaused frame. Failures to open the window end here with
 * status 1, while bad arguments and bad data leave as exceptions. A recording, if asked for, is
 * written once play has returned.
 */
#include "app/WindowPlay.hpp"

#include "app/Autopilot.hpp"
#include "app/DesktopControls.hpp"
#include "app/LevelStart.hpp"
#include "app/Pause.hpp"
#include "app/Runtime.hpp"
#include "app/SizeMessage.hpp"
#include "engine/data/DataError.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputRecorder.hpp"
#include "engine/input/SdlInputSource.hpp"
#include "engine/render/Window.hpp"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

void play(Runtime& runtime, const Options& options) {
    engine::World& world = runtime.world();
    DesktopControls desktop(runtime.script());
    std::unique_ptr<Autopilot> autopilot;
    if (options.autopilot) autopilot = std::make_unique<Autopilot>(runtime.script());
    Pause pause;
    auto last = Clock::now();
    while (!runtime.sdl_input()->quit_requested()) {
        if (options.seconds && world.clock().time_precise() >= *options.seconds) break;
        auto now = Clock::now();
        // Capped so that one stall cannot become one huge step: a frame that took 2 s counts as
        // 0.25 s.
        float delta = std::min(std::chrono::duration<float>(now - last).count(), 0.25f);
        last = now;
        runtime.frame_took(delta);
        // Read outside the pause test, so that the same button can also end a pause.
        bool start_button = desktop.start_pressed();
        if (!pause.paused()) {
            desktop.before_frame(world, delta);
            if (autopilot) autopilot->before_frame(world);
        }
        // Runs while paused too, and Escape is read after it, so a toggle takes effect from the
        // next pass.
        runtime.frame(delta);
        auto* input = world.system<engine::Input>();
        if (start_button || (input && input->key_down(engine::Key::Escape))) pause.toggle(world);
    }
}

} // namespace

int run_window(const Options& options) {
    std::unique_ptr<Runtime> runtime;
    try {
        runtime = std::make_unique<Runtime>(options, RunMode::Window);
    } catch (const engine::SizeTooLarge& error) {
        throw UsageError(too_large_size(error, "does not fit the display"));
    } catch (const engine::NoDisplay& error) {
        std::cerr << "stormwing: cannot open the game window: no display (" << error.what()
                  << "); --headless and --screenshot need none\n";
        return 1;
    } catch (const UsageError&) {
        throw; // bad input: main reports it
    } catch (const engine::DataError&) {
        // Must stand ahead of the std::runtime_error handler, which would report any error derived
        // from that class as a window failure with status 1.
        throw;
    } catch (const std::runtime_error& error) {
        std::cerr << "stormwing: cannot open the game window: " << error.what() << '\n';
        return 1;
    }
    // Opened first, so a file that cannot be written fails before the play, not after.
    std::ofstream record;
    if (options.record) {
        record.open(*options.record, std::ios::binary);
        if (!record) throw UsageError("--record cannot write '" + *options.record + "'");
    }
    runtime->load_scene(start_level(options, runtime->resources(), runtime->saves()));
    play(*runtime, options);
    if (!runtime->recorder()) return 0;
    record << runtime->recorder()->recording().to_json();
    // Closing flushes what is still buffered, so a full disk may show in the stream's state only
    // after this.
    record.close();
    if (!record) {
        std::cerr << "stormwing: could not write the recording to '" << *options.record << "'\n";
        return 1;
    }
    return 0;
}

} // namespace app
