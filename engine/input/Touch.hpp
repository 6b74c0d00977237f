#pragma once
// Touch: one finger on the screen as a frame sees it.
//
// A finger goes Began, then Moved or Stationary each frame while it is down,
// then Ended (lifted) or Canceled (taken away by the system); it leaves the
// list the frame after that. A frame shows one phase per finger: a press and
// release within one frame show as Began this frame and Ended the next.

#include "engine/math/Vec2.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int finger_id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;       // pixels from the bottom left
    Vec2 delta_position; // since the touch's previous phase
};

inline bool is_final(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

} // namespace engine
