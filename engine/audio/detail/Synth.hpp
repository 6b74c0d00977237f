#pragma once
// Synth: a mono buffer that sound recipes draw into: oscillators with pitch
// glides, seeded noise, envelopes, one-pole filters, a wobble, a loop seam
// fold and normalising. Deterministic: noise comes from a fixed seed.

#include "engine/audio/AudioClip.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

enum class Wave { Sine, Square, Saw, Triangle };

struct Envelope {
    float attack = 0.005f; // seconds of linear rise
    float decay = 0;       // time constant of the fall after the attack; 0 holds full level
    float release = 0.01f; // seconds of linear fade at the note's end
};

class Synth {
  public:
    explicit Synth(float seconds, int sample_rate = 22050);

    int sample_rate() const { return sample_rate_; }
    std::span<const float> samples() const { return samples_; }

    // Adds a note from `start` lasting `length` seconds (cut at the buffer's
    // end), its frequency gliding exponentially from from_hz to to_hz.
    Synth& tone(Wave wave, float start, float length, float from_hz, float to_hz, float gain,
                Envelope envelope = {});
    Synth& noise(float start, float length, float gain, Envelope envelope = {},
                 std::uint32_t seed = 1);
    // One-pole filters over the whole buffer.
    Synth& low_pass(float cutoff_hz);
    Synth& high_pass(float cutoff_hz);
    // Scales by 1 - depth * (0.5 - 0.5 cos(2 pi rate t)): beats of a propeller, a pulsing roar.
    Synth& tremolo(float rate_hz, float depth);
    // Mixes another buffer of the same rate in, as far as both reach.
    Synth& add(const Synth& other, float gain = 1);
    // Cross-fades the last `seconds` over the start and drops them, so the buffer
    // loops without a seam. Tones whose cycles fit the remaining length stay in phase.
    Synth& fold_loop(float seconds);
    // Scales so the loudest sample is `peak`; a silent buffer stays silent.
    Synth& normalise(float peak);

    std::shared_ptr<AudioClip> clip() const;

  private:
    float envelope_at(const Envelope& envelope, float t, float length) const;
    // The index range [first, last) a note from `start` lasting `length` covers.
    std::pair<std::size_t, std::size_t> span_of(float start, float length) const;

    std::vector<float> samples_;
    int sample_rate_;
};

} // namespace engine
