#pragma once
// Mixer: every playing voice summed into interleaved stereo floats at one rate.
//
// Thread rule: every member locks one mutex, so the main thread (sources
// starting, stopping, changing volume and pitch) and the audio device's thread
// (mix) never see a voice half-changed. mix() holds the lock for one buffer.
//
// Pitch resamples (linear interpolation): pitch 2 plays an octave up in half
// the time, pitch 0 holds the voice where it is. Output never clips: the sum
// passes a soft limiter that is linear up to 0.75 and never exceeds 0.98.
// While paused, mix() writes silence and no voice advances (nor in advance()).

#include "engine/audio/AudioClip.hpp"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace engine {

using VoiceId = std::uint64_t; // 0 names no voice

struct VoiceSettings {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
};

class Mixer {
  public:
    static constexpr int channels = 2;

    explicit Mixer(int sample_rate = 44100) : sample_rate_(sample_rate) {}

    int sample_rate() const { return sample_rate_; }

    // Plays the clip from its start; 0 (and nothing plays) for a null clip.
    VoiceId start(std::shared_ptr<const AudioClip> clip, VoiceSettings settings);
    void stop(VoiceId voice);
    void update(VoiceId voice, VoiceSettings settings);
    // False once a voice is stopped or has played to the end of a clip that does not loop.
    bool is_playing(VoiceId voice) const;
    // Seconds into the voice's clip; 0 for a voice that is not playing.
    double position(VoiceId voice) const;
    std::size_t voice_count() const;

    void pause_all();
    void resume_all();
    bool paused() const;

    // Fills `out` (left, right, left, ...) with the next out.size() / 2 frames and advances every
    // voice.
    void mix(std::span<float> out);
    // Moves every voice on by `frames` output frames as mix() would, ending and
    // wrapping them at the same frames, without computing a sample (no device listens).
    void advance(std::size_t frames);

  private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        double position = 0; // in clip frames
    };

    bool mix_voice(Voice& voice, std::span<float> out) const;
    bool advance_voice(Voice& voice, std::size_t frames) const;
    double step_of(const Voice& voice) const;
    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId next_id_ = 1;
    bool paused_ = false;
    int sample_rate_;
};

} // namespace engine
