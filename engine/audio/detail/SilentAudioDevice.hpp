#pragma once
// SilentAudioDevice: moves the mixer's voices on by as much as `seconds` of real
// time would play (Mixer::advance), so voices end and loops wrap headless as they
// would on a sound card, without the cost of mixing. Whole frames only; the
// remainder carries over.

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/Mixer.hpp"

namespace engine {

class SilentAudioDevice : public AudioDevice {
  public:
    explicit SilentAudioDevice(Mixer& mixer) : mixer_(mixer) {}

    void advance(float seconds) override;

  private:
    Mixer& mixer_;
    double pending_frames_ = 0;
};

} // namespace engine
