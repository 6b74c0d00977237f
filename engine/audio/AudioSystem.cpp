/*
 * Chooses the output device at construction, handing it the mixer already built at the requested
 * rate, and passes that device the unscaled frame time once a frame.
 */
#include "engine/audio/AudioSystem.hpp"

#include "engine/audio/detail/SdlAudioDevice.hpp"
#include "engine/audio/detail/SilentAudioDevice.hpp"
#include "engine/scene/World.hpp"

namespace engine {

AudioSystem::AudioSystem(AudioOutput output, int sample_rate) : mixer_(sample_rate) {
    if (output == AudioOutput::Sdl) {
        device_ = std::make_unique<SdlAudioDevice>(mixer_);
    } else {
        device_ = std::make_unique<SilentAudioDevice>(mixer_);
    }
}

void AudioSystem::begin_frame(World& world) {
    device_->advance(world.clock().unscaled_delta_time());
}

} // namespace engine
