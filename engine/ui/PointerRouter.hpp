#pragma once
// PointerRouter: sends each finger's down, drag, up and click to a widget.
//
// On a press, the topmost graphic with raycast_target under the finger (last
// drawn first) is hit; the event goes to the nearest object, from that
// graphic's object up to its canvas, that has an active Behaviour: all of that
// object's active behaviours get on_pointer_down. The same object then gets
// this finger's on_drag (each frame the finger moves) and on_pointer_up
// (released or cancelled), whatever lies under the finger by then, and
// on_pointer_click after the up when the finger is released over it again.
// Every finger is routed on its own, by its finger id.
//
// A press on a widget inside one that takes drags (Behaviour::takes_drags, a
// scroll view) passes to that outer widget once the finger has moved more
// than drag_threshold pixels from where it went down: the pressed widget gets
// on_pointer_up then (and no click, wherever the finger is lifted), the outer
// one an on_drag with the whole movement since the press, then the finger's
// drags and its up. So a list scrolls from a finger that went down on a
// button, and the button is not clicked.

#include "engine/input/Touch.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/PointerEvent.hpp"

#include <functional>
#include <map>
#include <vector>

namespace engine {

class Graphic;
class Object;

class PointerRouter {
  public:
    static constexpr float drag_threshold = 10;

    // The topmost graphic under a point, or null.
    using Raycast = std::function<Graphic*(Vec2 point)>;

    void route(const std::vector<Touch>& touches, const Raycast& raycast);

    // The object that would receive a press at this point, or null.
    static Object* receiver_at(Vec2 point, const Raycast& raycast);
    // The object holding this finger's press, or null.
    Object* pressed_object(int finger_id) const;

  private:
    struct Press {
        Ref<Object> receiver;
        Ref<Object> drag_taker; // the outer widget the press may pass to, or null
        Vec2 press_position;
        Vec2 last_position;
        bool clickable = true; // false once passed on
    };

    void press(const Touch& touch, const Raycast& raycast);
    void drag(const Touch& touch);
    void release(const Touch& touch, const Raycast& raycast);
    static void pass_on(Press& press, const Touch& touch);

    std::map<int, Press> presses_;
};

} // namespace engine
