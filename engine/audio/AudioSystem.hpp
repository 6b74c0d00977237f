#pragma once
// AudioSystem: the world's mixer and its output device.
//
//   world.add_system<AudioSystem>(AudioOutput::Sdl);     // the sound card
//   world.add_system<AudioSystem>();                     // silent (tests, headless)
//
// Audio runs in real time, not game time: the silent device advances by each
// frame's unscaled delta in begin_frame, as a sound card would, so a time scale
// of 0 does not freeze sound. pause_all() is what stops it (and the pause menu
// does both). Sources find the system with world.system<AudioSystem>(); in a
// world without one they stay silent and never report playing.

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/scene/System.hpp"

#include <memory>

namespace engine {

enum class AudioOutput { Silent, Sdl };

class AudioSystem : public System {
  public:
    // AudioOutput::Sdl throws std::runtime_error when no output device opens.
    explicit AudioSystem(AudioOutput output = AudioOutput::Silent, int sample_rate = 44100);

    Mixer& mixer() { return mixer_; }

    // Every voice holds where it is and the output is silent until resume_all;
    // sources keep reporting playing meanwhile.
    void pause_all() { mixer_.pause_all(); }
    void resume_all() { mixer_.resume_all(); }
    bool paused() const { return mixer_.paused(); }

    void begin_frame(World& world) override;

  private:
    Mixer mixer_; // declared first: the device's thread reads it until the device closes
    std::unique_ptr<AudioDevice> device_;
};

} // namespace engine
