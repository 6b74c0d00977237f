#pragma once
// SilentAudioDevice: mixes as much as `seconds` of real time would play and
// throws the sound away, so voices end and loops wrap headless exactly as they
// would on a sound card. Whole frames only; the remainder carries over.

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/Mixer.hpp"

#include <vector>

namespace engine {

class SilentAudioDevice : public AudioDevice {
  public:
    explicit SilentAudioDevice(Mixer& mixer) : mixer_(mixer) {}

    void advance(float seconds) override;

  private:
    Mixer& mixer_;
    double pending_frames_ = 0;
    std::vector<float> scratch_;
};

} // namespace engine
