#include "engine/input/StepInput.hpp"

#include <algorithm>

namespace engine {

namespace {
bool is_motion(TouchPhase phase) {
    return phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
}
} // namespace

StepInput::Finger& StepInput::finger(int finger_id) {
    auto found = std::find_if(fingers_.begin(), fingers_.end(),
                              [&](const Finger& f) { return f.finger_id == finger_id; });
    if (found != fingers_.end()) return *found;
    fingers_.push_back({finger_id, {}, {}, false});
    return fingers_.back();
}

void StepInput::queue(Finger& finger, const Touch& touch) {
    // A Stationary frame tells a step nothing that "still down" does not.
    if (touch.phase == TouchPhase::Stationary) return;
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
    for (const Touch& touch : touches)
        queue(finger(touch.finger_id), touch);
    unseen_pressed_ |= pressed;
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
            Touch held = f.last_seen;
            held.phase = TouchPhase::Stationary;
            held.delta_position = Vec2::zero();
            touches_.push_back(held);
        }
    }
    std::erase_if(fingers_,
                  [](const Finger& f) { return f.unseen.empty() && is_final(f.last_seen.phase); });
    pressed_ = unseen_pressed_;
    unseen_pressed_.reset();
}

} // namespace engine
