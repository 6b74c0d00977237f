#pragma once
// PointerEvent: what a widget's pointer hooks receive (Behaviour::on_pointer_down,
// on_drag, on_pointer_up, on_pointer_click). Positions are screen pixels from
// the bottom left, comparable with widget world positions on an overlay canvas.

#include "engine/math/Vec2.hpp"

namespace engine {

class Object;

struct PointerEvent {
    int pointer_id = 0;       // the finger id the touch list reports; the mouse is 0
    Vec2 position;            // now
    Vec2 delta;               // since the previous event of this pointer
    Vec2 press_position;      // where it went down
    Object* target = nullptr; // the object receiving the event
};

} // namespace engine
