/*
 * Turns raw finger events into one phase per finger per frame. Each advance first ages the
 * previous list, then replays the events it held back last time ahead of the new ones, so a
 * finger's events keep their order. While applying them, apply records in settled the fingers
 * whose phase is now fixed, and advance defers whatever else those fingers send.
 */
#include "engine/input/TouchTracker.hpp"

#include <algorithm>

namespace engine {

Touch* TouchTracker::find(int finger_id) {
    auto found = std::find_if(touches_.begin(), touches_.end(),
                              [&](const Touch& t) { return t.finger_id == finger_id; });
    return found == touches_.end() ? nullptr : &*found;
}

void TouchTracker::advance(std::span<const FingerEvent> events) {
    // Must precede the events: a lifted finger still listed would make a new Down with its id look
    // like a repeated press.
    std::erase_if(touches_, [](const Touch& t) { return is_final(t.phase); });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.delta_position = Vec2::zero();
    }
    std::vector<FingerEvent> pending = std::move(deferred_);
    // A moved-from vector has no guaranteed contents, so it is emptied before this frame's
    // deferrals go in.
    deferred_.clear();
    pending.insert(pending.end(), events.begin(), events.end());

    std::vector<int> settled; // fingers whose phase this frame is fixed
    for (const FingerEvent& event : pending) {
        bool waits = std::find(settled.begin(), settled.end(), event.finger_id) != settled.end();
        if (waits) {
            // Down, Up, Down in one call shows as Began, then Ended, then Began over three frames.
            deferred_.push_back(event);
        } else {
            apply(event, settled);
        }
    }
}

void TouchTracker::apply(const FingerEvent& event, std::vector<int>& settled) {
    Touch* touch = find(event.finger_id);
    switch (event.type) {
    case FingerEvent::Type::Down:
        if (touch) return; // already down: a repeated press adds nothing
        touches_.push_back({event.finger_id, TouchPhase::Began, event.position, Vec2::zero()});
        settled.push_back(event.finger_id);
        return;
    case FingerEvent::Type::Move:
        if (!touch) return;
        // Moves add up without settling the finger: x going 10, 14, 20 gives a delta of 10, and a
        // later Up can still end it this frame.
        touch->delta_position += event.position - touch->position;
        touch->position = event.position;
        if (touch->delta_position != Vec2::zero()) touch->phase = TouchPhase::Moved;
        return;
    case FingerEvent::Type::Up:
        if (!touch) return;
        touch->delta_position += event.position - touch->position;
        touch->position = event.position;
        touch->phase = TouchPhase::Ended;
        settled.push_back(event.finger_id);
        return;
    case FingerEvent::Type::Cancel:
        if (!touch) return;
        touch->phase = TouchPhase::Canceled;
        settled.push_back(event.finger_id);
        return;
    }
}

} // namespace engine
