/*
 * Polls the wrapped device into the caller's events, then copies what they hold into the
 * recording, all under the frame's start time. The screen size is taken first because finger
 * positions are divided by it. The map of held fingers filters each finger's events into down,
 * moves, up, the order the reader insists on.
 */
#include "engine/input/InputRecorder.hpp"

namespace engine {

InputRecorder::InputRecorder(std::shared_ptr<InputSource> device, const Clock& clock)
    : device_(std::move(device)), clock_(clock) {}

void InputRecorder::poll(InputEvents& out) {
    device_->poll(out);
    if (out.screen_size) screen_ = *out.screen_size;
    double t = frame_start(clock_);
    for (const FingerEvent& finger : out.fingers)
        record_finger(t, finger);
    for (const KeyEvent& key : out.keys) {
        if (key.key == Key::Unknown || key.key == Key::Count) continue;
        recording_.events.push_back({t, RecordedInput::Kind::Key, key, {}, {}});
    }
    // An empty tilt_ differs from any reading, so the first is kept; after that a device held
    // still adds nothing.
    if (out.acceleration && out.acceleration != tilt_) {
        tilt_ = out.acceleration;
        recording_.events.push_back({t, RecordedInput::Kind::Tilt, {}, {}, *tilt_});
    }
}

void InputRecorder::record_finger(double t, const FingerEvent& finger) {
    FingerEvent kept = finger;
    // On a 2560x1440 screen a touch at x 1800 is kept as 1800 * 1280 / 2560 = 900.
    kept.position = {finger.position.x * reference_screen.x / screen_.x,
                     finger.position.y * reference_screen.y / screen_.y};
    auto down = fingers_down_.find(finger.finger_id);
    if (finger.type == FingerEvent::Type::Down) {
        if (down != fingers_down_.end()) return; // a source's repeat: the file allows one down
        fingers_down_[finger.finger_id] = kept.position;
    } else {
        if (down == fingers_down_.end()) return; // began before the recording
        if (finger.type == FingerEvent::Type::Cancel) {
            kept.type = FingerEvent::Type::Up;
            // A cancel may come with no position, so the last one kept is used, read before the
            // erase below.
            kept.position = down->second;
        }
        if (kept.type == FingerEvent::Type::Up) {
            fingers_down_.erase(down);
        } else {
            down->second = kept.position;
        }
    }
    recording_.events.push_back({t, RecordedInput::Kind::Finger, {}, kept, {}});
}

} // namespace engine
