#pragma once
// InputReplay: a device's input with a recording's events added at their
// times (InputRecording.hpp), as if the device had made them: a replayed key
// is a key, a replayed finger a finger.
//
// A frame gets the events whose time has come by its start, in file order:
// times are real (unscaled) seconds since the first frame began, so replays at
// any frame rate or time scale deliver the same gestures, and an event at a
// time both rates' frames start at reaches the same physics step. Positions are scaled
// from the reference screen to the screen the device reports; a replayed tilt
// stays until the next one, over the device's own.

#include "engine/input/InputRecording.hpp"
#include "engine/input/InputSource.hpp"
#include "engine/scene/Clock.hpp"

#include <memory>
#include <optional>

namespace engine {

class InputReplay : public InputSource {
  public:
    // `device` may be null; `clock` is the world's whose frames poll this.
    InputReplay(std::shared_ptr<InputSource> device, InputRecording recording, const Clock& clock);

    void poll(InputEvents& out) override;
    bool finished() const { return next_ == recording_.events.size(); }

  private:
    void apply(const RecordedInput& event, InputEvents& out);

    std::shared_ptr<InputSource> device_;
    InputRecording recording_;
    const Clock& clock_;
    std::size_t next_ = 0;
    Vec2 screen_ = reference_screen;
    std::optional<Vec3> tilt_;
};

} // namespace engine
