/*
 * Checks that 16-bit samples are scaled and addressed by frame and channel, and that the
 * constructor refuses sample counts, channel counts and rates it cannot use.
 */
#include "engine/audio/AudioClip.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

TEST(AudioClip, SixteenBitSamplesBecomeFloats) {
    // Dividing by 32768 makes 16384 exactly 0.5 and -32768 exactly -1, but 32767 only 0.99997,
    // hence the tolerance on that one.
    const std::int16_t pcm[] = {0, 16384, -32768, 32767};
    auto clip = AudioClip::from_int16(pcm, 2, 22050);
    EXPECT_EQ(clip->frames(), 2u);
    EXPECT_FLOAT_EQ(clip->sample(0, 1), 0.5f);
    EXPECT_FLOAT_EQ(clip->sample(1, 0), -1.0f);
    EXPECT_NEAR(clip->sample(1, 1), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(clip->length(), 2.0f / 22050);
}

TEST(AudioClip, RejectsWhatItCannotPlay) {
    struct Case {
        std::size_t samples;
        int channels, rate;
    };
    for (Case c : {Case{4, 3, 44100}, Case{4, 0, 44100}, Case{4, 1, 100}, Case{4, 1, 400000},
                   Case{3, 2, 44100}}) {
        EXPECT_THROW(AudioClip(std::vector<float>(c.samples), c.channels, c.rate),
                     std::invalid_argument)
            << c.samples << " samples, " << c.channels << " channels, " << c.rate << " Hz";
    }
}

} // namespace
} // namespace engine
