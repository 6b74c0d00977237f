/*
 * Makes mono test clips, a sine or a constant level, and runs a Mixer for a given number of frames
 * to collect its output. Mixed output is interleaved, so one channel is picked out before its
 * pitch is measured.
 */
#pragma once
// Small clips made for the tests.

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/Mixer.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace engine::testing {

inline std::shared_ptr<AudioClip> sine_clip(float hz, float seconds, int rate = 44100,
                                            float level = 0.5f) {
    std::vector<float> s(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The wave starts at zero. At 441 Hz and 44100 Hz a period is exactly 100 samples, so a
        // 0.1 s clip holds 44.1 periods' worth less nothing but whole cycles: 44 full ones and a
        // tenth.
        s[i] = level * std::sin(2 * std::numbers::pi_v<float> * hz * static_cast<float>(i) /
                                static_cast<float>(rate));
    }
    return std::make_shared<AudioClip>(std::move(s), 1, rate);
}

inline std::shared_ptr<AudioClip> level_clip(float level, float seconds, int rate = 44100) {
    // A constant level makes the mixed value predictable at any frame, whatever the position in
    // the clip.
    std::vector<float> s(static_cast<std::size_t>(seconds * static_cast<float>(rate)), level);
    return std::make_shared<AudioClip>(std::move(s), 1, rate);
}

// Mixes `frames` frames and returns them interleaved.
inline std::vector<float> mix_frames(Mixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * Mixer::channels);
    mixer.mix(out);
    return out;
}

inline std::vector<float> left_channel(const std::vector<float>& stereo) {
    std::vector<float> left;
    // The step of 2 assumes stereo frames with the left sample first.
    for (std::size_t i = 0; i < stereo.size(); i += 2)
        left.push_back(stereo[i]);
    return left;
}

} // namespace engine::testing
