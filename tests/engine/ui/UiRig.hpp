#pragma once
// A world with scripted input, the UI system and one overlay canvas.

#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInputSource.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiSystem.hpp"

#include <memory>

namespace engine::testing {

struct UiRig {
    World world;
    std::shared_ptr<ScriptedInputSource> script = std::make_shared<ScriptedInputSource>();
    Input& input = world.add_system<Input>(world.clock(), script);
    UiSystem& ui = world.add_system<UiSystem>();
    Object& canvas = make_canvas(world, "Canvas");

    void frame() { world.frame(1.0f / 60); }
    void tap(int finger, Vec2 at) {
        script->finger_down(finger, at);
        frame();
        script->finger_up(finger, at);
        frame();
    }
};

} // namespace engine::testing
