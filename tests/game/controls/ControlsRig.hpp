/*
 * Builds the engine systems that the control tests share and steps them one frame at a time. A
 * test queues touches or acceleration on the script, calls frame so that the input system passes
 * them to the controls, and then reads DataBase or the components. The joystick is assembled with
 * its references set before any frame runs, because it does its set-up in its first one.
 */
#pragma once
// A headless world for the controls: scripted input, the UI system, a
// preference store in a fresh folder, one overlay canvas at the 1280x720
// reference (canvas units are pixels), 60 frames a second.

#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInputSource.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/controls/Joystick.hpp"
#include "game/state/DataBase.hpp"

#include "tests/game/FreshPrefsDir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace game::testing {

// Members are initialised in the order written, and that order matters: the folder and the script
// must exist before the systems that take them, and the world before everything made in it. The
// references point into the world, so they are good only as long as the rig lives.
struct ControlsRig {
    static constexpr float frame_time = 1.0f / 60;

    std::filesystem::path prefs_dir = fresh_prefs_dir("controls");
    engine::World world;
    std::shared_ptr<engine::ScriptedInputSource> script =
        std::make_shared<engine::ScriptedInputSource>();
    engine::Input& input = world.add_system<engine::Input>(world.clock(), script);
    engine::UiSystem& ui = world.add_system<engine::UiSystem>();
    engine::PreferenceStore& prefs = world.add_system<engine::PreferenceStore>(prefs_dir);
    engine::Object& canvas = engine::make_canvas(world, "Canvas");

    ControlsRig() {
        // The axes are static and outlive a rig, so values from an earlier test in the same
        // process would otherwise leak into the next.
        DataBase::horizontal = 0;
        DataBase::vertical = 0;
    }
    ~ControlsRig() { std::filesystem::remove_all(prefs_dir); }

    void frame() { world.frame(frame_time); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }

    // A 300x300 pad whose centre marker and 60x60 knob sit at its middle.
    Joystick& make_joystick(engine::Transform& parent) {
        // With its corner at 100,100 and a side of 300, the pad has its middle at 250,250, the
        // centre the tests expect.
        engine::Image& pad = engine::make_image(
            parent, "Joystick", {{0, 0}, {100, 100}, {300, 300}}, engine::Color::white());
        // A child of the pad, so moving the pad moves the centre with it.
        engine::Object& centre = world.create_object("Center", &pad.transform());
        centre.add_component<engine::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                            {10, 10});
        engine::Image& knob = engine::make_image(
            pad.transform(), "Stick", {{0.5f, 0.5f}, {0, 0}, {60, 60}}, engine::Color::white());
        auto& joystick = pad.object().add_component<Joystick>();
        // Has to be set before the first frame: a joystick that finds no knob then switches itself
        // off.
        joystick.StickRect = knob.object().get_component<engine::RectTransform>();
        joystick.CenterReference = centre.get_component<engine::RectTransform>();
        return joystick;
    }
    Joystick& make_joystick() { return make_joystick(canvas.transform()); }
};

} // namespace game::testing
