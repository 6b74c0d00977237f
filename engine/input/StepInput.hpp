#pragma once
// StepInput: the input that physics-step code sees.
//
// Physics steps do not line up with frames: at 144 fps most frames run no
// step, at 30 fps most run two. So that a key press or a finger's release is
// neither lost nor doubled, each frame's input is queued here and every step
// takes what has not been seen yet:
//   - key presses of all frames since the last step, once; a second step in the
//     same frame sees none;
//   - per finger, its next phase not yet seen. Runs of Moved and Stationary
//     merge into one Moved (latest position, summed delta); Began, Ended and
//     Canceled are never merged away, so a quick tap between two steps shows
//     as Began to one step and Ended to the next. A finger with nothing new
//     shows as Stationary while it is down.
// While time is stopped no step runs, and what is done meanwhile is dropped
// rather than replayed to the steps after: presses are forgotten, a finger the
// steps know ends for them as Canceled, and a finger down during the stop
// stays unseen by steps until it lifts. Frame code still sees it all.

#include "engine/input/Key.hpp"
#include "engine/input/Touch.hpp"

#include <bitset>
#include <deque>
#include <vector>

namespace engine {

class StepInput {
  public:
    using Keys = std::bitset<key_count>;

    // Queues one frame's touches and key presses.
    void add_frame(const std::vector<Touch>& touches, const Keys& pressed);
    // A frame in which time stands still: nothing of it reaches the steps.
    void drop_frame(const std::vector<Touch>& touches);
    // Hands the queue to the next step: fills touches() and pressed().
    void take_for_step();

    const std::vector<Touch>& touches() const { return touches_; }
    const Keys& pressed() const { return pressed_; }

  private:
    struct Finger {
        int finger_id = 0;
        std::deque<Touch> unseen;
        Touch last_seen;
        bool seen_any = false;
    };

    Finger& finger(int finger_id);
    Finger* known(int finger_id);
    // Skips a finger dropped by a stop, until it lifts.
    bool skip_dropped(const Touch& touch);
    static void queue(Finger& finger, const Touch& touch);

    std::vector<Finger> fingers_; // in the order they went down
    std::vector<int> dropped_;    // fingers cut off from the steps by a stop
    Keys unseen_pressed_;

    std::vector<Touch> touches_;
    Keys pressed_;
};

} // namespace engine
