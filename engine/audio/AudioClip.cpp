/*
 * Takes ownership of PCM samples and rejects shapes that could not be stepped through as whole
 * frames. An empty sample list passes, giving a clip of zero frames.
 */
#include "engine/audio/AudioClip.hpp"

#include <stdexcept>
#include <string>

namespace engine {

AudioClip::AudioClip(std::vector<float> samples, int channels, int sample_rate)
    : samples_(std::move(samples)), channels_(channels), sample_rate_(sample_rate) {
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument("audio clip: " + std::to_string(channels) +
                                    " channels (1 or 2 supported)");
    }
    if (sample_rate < 8000 || sample_rate > 192000) {
        throw std::invalid_argument("audio clip: sample rate " + std::to_string(sample_rate) +
                                    " Hz is outside 8000..192000");
    }
    // Must follow the channel check, since a channel count of 0 would make this a modulo by zero.
    // It reads samples_ because the parameter has been moved from.
    if (samples_.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("audio clip: " + std::to_string(samples_.size()) +
                                    " samples do not make whole stereo frames");
    }
}

std::shared_ptr<AudioClip> AudioClip::from_int16(std::span<const std::int16_t> samples,
                                                 int channels, int sample_rate) {
    std::vector<float> floats(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    for (std::size_t i = 0; i < samples.size(); ++i)
        floats[i] = static_cast<float>(samples[i]) / 32768.0f;
    return std::make_shared<AudioClip>(std::move(floats), channels, sample_rate);
}

} // namespace engine
