#pragma once
// ScriptedInputSource: input queued by code, for tests and the autopilot.
// Everything queued before a frame reaches that frame's begin_frame, in order.

#include "engine/input/InputSource.hpp"

namespace engine {

class ScriptedInputSource : public InputSource {
  public:
    void finger_down(int finger_id, Vec2 position);
    void finger_move(int finger_id, Vec2 position);
    void finger_up(int finger_id, Vec2 position);
    void finger_cancel(int finger_id);

    void press(Key key);
    void release(Key key);
    // Press and release within one frame.
    void tap(Key key);

    void set_acceleration(Vec3 acceleration);
    void set_screen_size(Vec2 size);

    void poll(InputEvents& out) override;

  private:
    InputEvents queued_;
};

} // namespace engine
