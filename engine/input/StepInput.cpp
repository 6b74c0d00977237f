/*
 * Carries touches and key presses from frames to steps, which may run more or less often than
 * frames. add_frame queues what a frame saw per finger, and take_for_step hands out at most one
 * touch per finger, so a finger that begins and ends between two steps still shows both phases,
 * one step after the other. drop_frame takes a frame's touches without passing on their gestures.
 */
#include "engine/input/StepInput.hpp"

#include <algorithm>

namespace engine {

namespace {
bool is_motion(TouchPhase phase) {
    return phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
}
} // namespace

StepInput::Finger* StepInput::known(int finger_id) {
    auto found = std::find_if(fingers_.begin(), fingers_.end(),
                              [&](const Finger& f) { return f.finger_id == finger_id; });
    return found != fingers_.end() ? &*found : nullptr;
}

StepInput::Finger& StepInput::finger(int finger_id) {
    if (Finger* found = known(finger_id)) return *found;
    fingers_.push_back({finger_id, {}, {}, false});
    return fingers_.back();
}

// A dropped finger is ignored up to and including its final touch; after that its id may start a
// new gesture.
bool StepInput::skip_dropped(const Touch& touch) {
    auto found = std::find(dropped_.begin(), dropped_.end(), touch.finger_id);
    if (found == dropped_.end()) return false;
    if (is_final(touch.phase)) dropped_.erase(found);
    return true;
}

void StepInput::queue(Finger& finger, const Touch& touch) {
    // A Stationary frame tells a step nothing that "still down" does not.
    if (touch.phase == TouchPhase::Stationary) return;
    // Moves waiting for a step join into one, with the newest position and the summed delta: (3,
    // 0) then (4, 0) gives (7, 0). Other phases are never merged, so a beginning or end is not
    // lost.
    if (touch.phase == TouchPhase::Moved && !finger.unseen.empty() &&
        is_motion(finger.unseen.back().phase)) {
        Touch& merged = finger.unseen.back();
        merged.phase = TouchPhase::Moved;
        merged.position = touch.position;
        merged.delta_position += touch.delta_position;
        return;
    }
    finger.unseen.push_back(touch);
}

void StepInput::add_frame(const std::vector<Touch>& touches, const Keys& pressed) {
    for (const Touch& touch : touches) {
        if (!skip_dropped(touch)) queue(finger(touch.finger_id), touch);
    }
    unseen_pressed_ |= pressed;
}

// A drag on a paused screen must not become a gesture once time runs again.
void StepInput::drop_frame(const std::vector<Touch>& touches) {
    for (const Touch& touch : touches) {
        if (skip_dropped(touch)) continue;
        // Steps may already have seen this finger, so it is ended with a cancel.
        if (Finger* f = known(touch.finger_id)) {
            queue(*f, {touch.finger_id, TouchPhase::Canceled, touch.position, Vec2::zero()});
        }
        // A finger that ends in this frame is not remembered, or its id would swallow the next
        // gesture.
        if (!is_final(touch.phase)) dropped_.push_back(touch.finger_id);
    }
}

void StepInput::take_for_step() {
    touches_.clear();
    for (Finger& f : fingers_) {
        if (!f.unseen.empty()) {
            f.last_seen = f.unseen.front();
            f.unseen.pop_front();
            f.seen_any = true;
            touches_.push_back(f.last_seen);
        } else if (f.seen_any && !is_final(f.last_seen.phase)) {
            // With nothing new, a finger still down is repeated as Stationary with no delta, so a
            // second step in the same frame does not apply the movement twice.
            Touch held = f.last_seen;
            held.phase = TouchPhase::Stationary;
            held.delta_position = Vec2::zero();
            touches_.push_back(held);
        }
    }
    // A finger goes only after its final touch has been handed out and nothing is queued behind
    // it.
    std::erase_if(fingers_,
                  [](const Finger& f) { return f.unseen.empty() && is_final(f.last_seen.phase); });
    // Presses gathered over several frames reach one step and are then cleared, so a later step
    // does not see them again.
    pressed_ = unseen_pressed_;
    unseen_pressed_.reset();
}

} // namespace engine
