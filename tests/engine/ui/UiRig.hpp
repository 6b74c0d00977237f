/*
 * Gives UI tests a fixed 60 fps frame, a one-finger tap and a way to measure what was drawn. Tests
 * change the scripted input first and then call frame(), which lets the systems process it.
 */
#pragma once
// A world with scripted input, the UI system and one overlay canvas.

#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInputSource.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiSystem.hpp"

#include <cmath>
#include <memory>

namespace engine::testing {

// The screen area an overlay's triangles cover (overlaps counted twice).
inline float drawn_area(const Overlay& overlay) {
    float area = 0;
    for (const auto& batch : overlay.batches()) {
        // The vertices come in threes, and a remainder of one or two is ignored.
        for (std::size_t i = 0; i + 2 < batch.triangles.size(); i += 3) {
            Vec2 a = batch.triangles[i].position, b = batch.triangles[i + 1].position,
                 c = batch.triangles[i + 2].position;
            // Half the cross product of two edges. The absolute value makes the result independent
            // of the winding order.
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
    }
    return area;
}

// The member order matters: the script must exist before the input system receives it, and the
// world before everything built in it.
struct UiRig {
    World world;
    std::shared_ptr<ScriptedInputSource> script = std::make_shared<ScriptedInputSource>();
    Input& input = world.add_system<Input>(world.clock(), script);
    UiSystem& ui = world.add_system<UiSystem>();
    Object& canvas = make_canvas(world, "Canvas");

    void frame() { world.frame(1.0f / 60); }
    // Press and release each get a frame of their own, so that both are seen.
    void tap(int finger, Vec2 at) {
        script->finger_down(finger, at);
        frame();
        script->finger_up(finger, at);
        frame();
    }
};

} // namespace engine::testing
