/*
 * Builds sound effects by adding and shaping float samples in one buffer sized at construction.
 * Tones and noise are added into it, so overlapping notes sum and may pass 1 until normalise
 * scales them. Filters, tremolo and fold_loop rework what the buffer already holds, so call order
 * changes the result. All of these return the same object for chaining, and clip hands the samples
 * over at the end.
 */
#include "engine/audio/detail/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;

// Takes phase in cycles, 0 up to 1, and gives -1 to 1. The triangle starts at its low point: phase
// 0 gives -1, 0.25 gives 0 and 0.5 gives 1.
float wave_at(Wave wave, float phase) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(two_pi * phase);
    case Wave::Square:
        return phase < 0.5f ? 1.0f : -1.0f;
    case Wave::Saw:
        return 2.0f * phase - 1.0f;
    case Wave::Triangle:
        return 1.0f - 4.0f * std::fabs(phase - 0.5f);
    }
    return 0;
}

// xorshift32: the same noise on every machine.
float next_noise(std::uint32_t& state) {
    // Zero would stay zero through these shifts, so noise() swaps a zero seed for 1. The division
    // then maps the 32-bit state to -1 to 1.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

} // namespace

Synth::Synth(float seconds, int sample_rate)
    : samples_(static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sample_rate))),
      sample_rate_(sample_rate) {}

// Both ends are clamped to the buffer, so a note past the end gives an empty or shortened range
// and the callers' loops need no bounds check.
std::pair<std::size_t, std::size_t> Synth::span_of(float start, float length) const {
    auto rate = static_cast<float>(sample_rate_);
    auto first = static_cast<std::size_t>(std::max(0.0f, start) * rate);
    auto last = static_cast<std::size_t>(std::max(0.0f, start + length) * rate);
    return {std::min(first, samples_.size()), std::min(last, samples_.size())};
}

float Synth::envelope_at(const Envelope& envelope, float t, float length) const {
    float level = envelope.attack > 0 ? std::min(1.0f, t / envelope.attack) : 1.0f;
    if (envelope.decay > 0 && t > envelope.attack)
        level *= std::exp(-(t - envelope.attack) / envelope.decay);
    if (envelope.release > 0) level *= std::clamp((length - t) / envelope.release, 0.0f, 1.0f);
    return level;
}

Synth& Synth::tone(Wave wave, float start, float length, float from_hz, float to_hz, float gain,
                   Envelope envelope) {
    auto [first, last] = span_of(start, length);
    auto rate = static_cast<float>(sample_rate_);
    float phase = 0;
    for (std::size_t i = first; i < last; ++i) {
        float t = static_cast<float>(i - first) / rate;
        // A glide from 440 to 880 Hz passes about 622 Hz halfway, an equal ratio per unit of time.
        float hz = from_hz * std::pow(to_hz / from_hz, t / length);
        samples_[i] += gain * envelope_at(envelope, t, length) * wave_at(wave, phase);
        // Phase is accumulated rather than computed as hz * t, so the wave has no jumps while the
        // pitch moves. Dropping whole cycles keeps it in the range wave_at needs.
        phase += hz / rate;
        phase -= std::floor(phase);
    }
    return *this;
}

Synth& Synth::noise(float start, float length, float gain, Envelope envelope, std::uint32_t seed) {
    auto [first, last] = span_of(start, length);
    std::uint32_t state = seed ? seed : 1;
    for (std::size_t i = first; i < last; ++i) {
        float t = static_cast<float>(i - first) / static_cast<float>(sample_rate_);
        samples_[i] += gain * envelope_at(envelope, t, length) * next_noise(state);
    }
    return *this;
}

Synth& Synth::low_pass(float cutoff_hz) {
    float a = 1.0f - std::exp(-two_pi * cutoff_hz / static_cast<float>(sample_rate_));
    float y = 0;
    for (float& x : samples_) {
        y += a * (x - y);
        x = y;
    }
    return *this;
}

Synth& Synth::high_pass(float cutoff_hz) {
    float a = 1.0f - std::exp(-two_pi * cutoff_hz / static_cast<float>(sample_rate_));
    float low = 0;
    for (float& x : samples_) {
        // `low` must take in x before x is overwritten; what remains after the subtraction is the
        // part above the cutoff.
        low += a * (x - low);
        x -= low;
    }
    return *this;
}

Synth& Synth::tremolo(float rate_hz, float depth) {
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(sample_rate_);
        samples_[i] *= 1.0f - depth * (0.5f - 0.5f * std::cos(two_pi * rate_hz * t));
    }
    return *this;
}

Synth& Synth::add(const Synth& other, float gain) {
    std::size_t n = std::min(samples_.size(), other.samples_.size());
    for (std::size_t i = 0; i < n; ++i)
        samples_[i] += gain * other.samples_[i];
    return *this;
}

Synth& Synth::fold_loop(float seconds) {
    // Capping the fade at half the buffer keeps the tail from overlapping the start it is mixed
    // into.
    auto fade = std::min(static_cast<std::size_t>(seconds * static_cast<float>(sample_rate_)),
                         samples_.size() / 2);
    std::size_t length = samples_.size() - fade;
    for (std::size_t i = 0; i < fade; ++i) {
        // With 10 samples and a fade of 4, length is 6: sample 0 becomes old sample 6, which
        // followed sample 5, so the wrap is continuous. Sample 1 is a quarter old 1 and three
        // quarters old 7.
        float in = static_cast<float>(i) / static_cast<float>(fade);
        samples_[i] = samples_[i] * in + samples_[length + i] * (1.0f - in);
    }
    samples_.resize(length);
    return *this;
}

Synth& Synth::normalise(float peak) {
    float loudest = 0;
    for (float x : samples_)
        loudest = std::max(loudest, std::fabs(x));
    if (loudest > 0) {
        for (float& x : samples_)
            x *= peak / loudest;
    }
    return *this;
}

std::shared_ptr<AudioClip> Synth::clip() const {
    return std::make_shared<AudioClip>(samples_, 1, sample_rate_);
}

} // namespace engine
