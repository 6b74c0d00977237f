#pragma once
// SdlAudioDevice: the mixer on the platform's sound output through SDL2.
// SDL calls back on its own thread for each buffer; the mixer's lock keeps
// that safe. Closing the device (destructor) waits for a running callback, so
// the mixer must outlive the device.

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/Mixer.hpp"

#include <cstdint>

namespace engine {

class SdlAudioDevice : public AudioDevice {
  public:
    // Opens the default output (stereo floats at the mixer's rate; SDL converts
    // to what the hardware takes) and starts it. Throws std::runtime_error with
    // SDL's reason when there is no usable output.
    explicit SdlAudioDevice(Mixer& mixer);
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    ~SdlAudioDevice() override;

    void advance(float) override {}

  private:
    std::uint32_t device_ = 0;
};

} // namespace engine
