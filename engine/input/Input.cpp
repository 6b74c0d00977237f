/*
 * Polls the source once a frame and keeps two views of the result: the frame's own, and one for
 * physics steps. The getters for touches and key presses choose between them by asking the clock
 * whether a step is running.
 */
#include "engine/input/Input.hpp"

namespace engine {

Input::Input(const Clock& clock, std::shared_ptr<InputSource> source)
    : clock_(clock), source_(std::move(source)) {}

void Input::begin_frame(World&) {
    InputEvents events;
    if (source_) source_->poll(events);
    tracker_.advance(events.fingers);
    pressed_.reset();
    for (const KeyEvent& event : events.keys) {
        if (event.key == Key::Unknown || event.key == Key::Count) continue;
        // A press is kept even if the release arrives in the same poll; held_ then ends up false.
        if (event.down) pressed_.set(index(event.key));
        held_.set(index(event.key), event.down);
    }
    if (events.acceleration) acceleration_ = *events.acceleration;
    if (events.screen_size) screen_size_ = *events.screen_size;
    // With time stopped no step runs; what is done meanwhile is not kept for later steps.
    if (clock_.delta_time() > 0) {
        step_.add_frame(tracker_.touches(), pressed_);
    } else {
        step_.drop_frame(tracker_.touches());
    }
}

void Input::after_physics_step(World&) {
    // Takes the step's input even if nothing read it, so it does not linger into the next step.
    step_view();
}

const StepInput& Input::step_view() const {
    // The step count makes this happen once per step; later reads see the same view.
    if (step_taken_ != clock_.step_count()) {
        step_.take_for_step();
        step_taken_ = clock_.step_count();
    }
    return step_;
}

const std::vector<Touch>& Input::touches() const {
    return clock_.in_physics_step() ? step_view().touches() : tracker_.touches();
}

int Input::touch_index(int finger_id) const {
    const std::vector<Touch>& list = touches();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].finger_id == finger_id) return static_cast<int>(i);
    }
    return -1;
}

bool Input::key(Key key) const {
    // Unknown needs no test, because begin_frame never sets its bit.
    return key != Key::Count && held_[index(key)];
}

bool Input::key_down(Key key) const {
    if (key == Key::Unknown || key == Key::Count) return false;
    return clock_.in_physics_step() ? step_view().pressed()[index(key)] : pressed_[index(key)];
}

} // namespace engine
