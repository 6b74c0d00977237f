#pragma once
// AudioClip: immutable PCM sound, mono or stereo, at the rate it was made at.
// Samples are kept as interleaved floats in [-1, 1]; 16-bit input is converted
// once. Clips are shared assets ("clip:machine_gun" in data files).

#include "engine/scene/Asset.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class AudioClip : public Asset {
  public:
    static constexpr const char* kind = "clip";

    // Throws std::invalid_argument for channels other than 1 or 2, a rate
    // outside 8000..192000 Hz, or a sample count that is not whole frames.
    AudioClip(std::vector<float> samples, int channels, int sample_rate);
    static std::shared_ptr<AudioClip> from_int16(std::span<const std::int16_t> samples,
                                                 int channels, int sample_rate);

    const char* asset_kind() const override { return kind; }

    int channels() const { return channels_; }
    int sample_rate() const { return sample_rate_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    float length() const { return static_cast<float>(frames()) / static_cast<float>(sample_rate_); }
    std::span<const float> samples() const { return samples_; }
    float sample(std::size_t frame, int channel) const {
        return samples_[frame * static_cast<std::size_t>(channels_) +
                        static_cast<std::size_t>(channel)];
    }

  private:
    std::vector<float> samples_;
    int channels_;
    int sample_rate_;
};

} // namespace engine
