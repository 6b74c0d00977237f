#include "engine/input/InputReplay.hpp"

namespace engine {

namespace {

// Frame times are sums of float deltas: an event due at a frame's start must
// not slip to the next frame by a rounding error.
constexpr double time_tolerance = 1e-4;

} // namespace

InputReplay::InputReplay(std::shared_ptr<InputSource> device, InputRecording recording,
                         const Clock& clock)
    : device_(std::move(device)), recording_(std::move(recording)), clock_(clock) {}

void InputReplay::poll(InputEvents& out) {
    if (device_) device_->poll(out);
    if (out.screen_size) screen_ = *out.screen_size;
    double due = frame_start(clock_) + time_tolerance;
    while (next_ < recording_.events.size() && recording_.events[next_].t <= due)
        apply(recording_.events[next_++], out);
    if (tilt_) out.acceleration = tilt_;
}

void InputReplay::apply(const RecordedInput& event, InputEvents& out) {
    switch (event.kind) {
    case RecordedInput::Kind::Key:
        out.keys.push_back(event.key);
        break;
    case RecordedInput::Kind::Finger: {
        FingerEvent finger = event.finger;
        finger.position = {finger.position.x * screen_.x / reference_screen.x,
                           finger.position.y * screen_.y / reference_screen.y};
        out.fingers.push_back(finger);
        break;
    }
    case RecordedInput::Kind::Tilt:
        tilt_ = event.tilt;
        break;
    }
}

} // namespace engine
