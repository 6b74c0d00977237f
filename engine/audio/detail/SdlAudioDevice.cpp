/*
 * Opens the default output through SDL, whose audio thread then pulls sound from the mixer by way
 * of fill_buffer(). SDL keeps a plain pointer to the mixer, so the mixer must outlive this device.
 */
#include "engine/audio/detail/SdlAudioDevice.hpp"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace engine {

namespace {

constexpr Uint16 buffer_frames = 1024; // about 23 ms at 44100 Hz

void fill_buffer(void* mixer, Uint8* stream, int bytes) {
    auto* samples = reinterpret_cast<float*>(stream);
    // A buffer of 1024 stereo frames is 8192 bytes, passed on as 2048 floats.
    static_cast<Mixer*>(mixer)->mix(
        std::span<float>(samples, static_cast<std::size_t>(bytes) / sizeof(float)));
}

} // namespace

SdlAudioDevice::SdlAudioDevice(Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw std::runtime_error(std::string("audio: cannot start SDL audio: ") + SDL_GetError());
    }
    SDL_AudioSpec wanted{};
    wanted.freq = mixer.sample_rate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = Mixer::channels;
    wanted.samples = buffer_frames;
    wanted.callback = fill_buffer;
    wanted.userdata = &mixer;
    // With no changes allowed, SDL converts for the hardware and the callback still gets the
    // requested format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        // Copied first, as shutting the subsystem down may replace the error text. The destructor
        // does not run after a throw here, hence the explicit quit.
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("audio: cannot open an output device: " + reason);
    }
    // SDL opens devices paused; this starts the callbacks.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing first ends the callbacks, so the mixer is no longer read afterwards.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace engine
