#pragma once
// InputRecorder: passes a device's input on unchanged and keeps every touch,
// key and change of tilt with the real time its frame began (InputRecording.hpp), in
// the form InputRecording.hpp writes. Positions are kept in reference pixels,
// scaled from the screen the device reports. Recordings have no cancelled
// touches: a cancel is kept as the finger going up where it was.

#include "engine/input/InputRecording.hpp"
#include "engine/input/InputSource.hpp"
#include "engine/scene/Clock.hpp"

#include <map>
#include <memory>
#include <optional>

namespace engine {

class InputRecorder : public InputSource {
  public:
    InputRecorder(std::shared_ptr<InputSource> device, const Clock& clock);

    void poll(InputEvents& out) override;
    const InputRecording& recording() const { return recording_; }

  private:
    void record_finger(double t, const FingerEvent& finger);

    std::shared_ptr<InputSource> device_;
    const Clock& clock_;
    InputRecording recording_;
    Vec2 screen_ = reference_screen;
    std::optional<Vec3> tilt_;
    std::map<int, Vec2> fingers_down_; // where each finger was last, in reference pixels
};

} // namespace engine
