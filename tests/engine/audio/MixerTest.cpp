/*
 * Feeds a Mixer short clips of known level or pitch and checks the samples it returns, along with
 * the playing state and position of its voices. Voices are started with a clip and settings, and
 * mixing frames is what moves them on, so expected ends and wraps are counted in frames at 44100
 * Hz. The closing tests hold advance(), which produces no samples, to the same timing as mix().
 */
#include "engine/audio/Mixer.hpp"

#include "tests/engine/audio/ClipAnalysis.hpp"
#include "tests/engine/audio/Tones.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace engine::testing;

TEST(Mixer, QuietMixPassesUnchanged) {
    Mixer mixer;
    mixer.start(level_clip(0.3f, 0.1f), {});
    // Voices add after their own volume: 0.3 + 0.2 * 0.5 = 0.4. That is low enough for the limiter
    // to leave it alone, and the mono clips reach both channels at full level.
    mixer.start(level_clip(0.2f, 0.1f), {.volume = 0.5f});
    std::vector<float> out = mix_frames(mixer, 100);
    for (float x : out)
        ASSERT_FLOAT_EQ(x, 0.4f);
}

TEST(Mixer, LoudMixesAreLimitedNotClipped) {
    float previous = 0;
    // The raw sums run from 0.9 up to 57.6. The counts must stay in rising order, since each
    // result is compared with the one before.
    for (int voices : {1, 2, 3, 6, 16, 64}) {
        Mixer mixer;
        for (int v = 0; v < voices; ++v)
            mixer.start(level_clip(0.9f, 0.1f), {});
        float out = peak(mix_frames(mixer, 64));
        EXPECT_LE(out, 0.98f) << voices << " voices";
        EXPECT_GE(out, previous) << "louder input must never come out quieter, " << voices
                                 << " voices";
        previous = out;
    }
}

TEST(Mixer, LimiterBendsSoftlyAboveTheKnee) {
    Mixer mixer;
    mixer.start(level_clip(0.9f, 0.1f), {});
    float out = mix_frames(mixer, 1)[0];
    // An input of 0.9 has to come out reduced but still above 0.8, so the limiter may neither pass
    // it through nor cut it down to a flat 0.8.
    EXPECT_GT(out, 0.8f);
    EXPECT_LT(out, 0.9f);
}

TEST(Mixer, PitchResamplesAndChangesDuration) {
    // A half-second clip at 22050 Hz into a 44100 Hz mix.
    for (float pitch : {0.5f, 1.0f, 2.0f}) {
        Mixer mixer(44100);
        VoiceId voice = mixer.start(sine_clip(441, 0.5f, 22050), {.pitch = pitch});
        // Output frames until the end: 44100 at pitch 0.5, 22050 at 1 and 11025 at 2. Mixing one
        // fewer and then a single frame pins the end to the exact frame.
        auto expected = static_cast<std::size_t>(0.5f / pitch * 44100);
        std::vector<float> played = left_channel(mix_frames(mixer, expected - 1));
        EXPECT_TRUE(mixer.is_playing(voice)) << "pitch " << pitch;
        EXPECT_NEAR(crossing_hz(played, 44100), 441 * pitch, 441 * pitch * 0.02f)
            << "pitch " << pitch;
        mix_frames(mixer, 1);
        EXPECT_FALSE(mixer.is_playing(voice)) << "pitch " << pitch;
    }
}

TEST(Mixer, PitchZeroHoldsTheVoice) {
    Mixer mixer;
    VoiceId voice = mixer.start(sine_clip(441, 0.1f), {.pitch = 0});
    // A second of output is ten times the clip's length, yet at pitch 0 the read position never
    // moves, so the voice cannot reach its end.
    mix_frames(mixer, 44100);
    EXPECT_TRUE(mixer.is_playing(voice));
    EXPECT_EQ(mixer.position(voice), 0.0);
}

TEST(Mixer, LoopWrapsUntilStopped) {
    Mixer mixer;
    VoiceId voice = mixer.start(sine_clip(441, 0.1f), {.loop = true});
    // 1.05 s of output is ten and a half passes of the 0.1 s clip, which leaves the position at
    // 0.05 s.
    std::vector<float> played = left_channel(mix_frames(mixer, 44100 + 2205));
    EXPECT_TRUE(mixer.is_playing(voice));
    EXPECT_NEAR(mixer.position(voice), 0.05, 1e-4);
    // No gap at the wraps: the last tenth of a second is as loud as the first.
    EXPECT_NEAR(rms(slice(played, 44100, 0.9f, 1.0f)), rms(slice(played, 44100, 0, 0.1f)), 0.01f);
    mixer.stop(voice);
    EXPECT_FALSE(mixer.is_playing(voice));
    EXPECT_EQ(peak(mix_frames(mixer, 100)), 0.0f);
}

TEST(Mixer, LoopCanBeSwitchedOffWhilePlaying) {
    Mixer mixer;
    VoiceId voice = mixer.start(level_clip(0.5f, 0.1f), {.loop = true});
    mix_frames(mixer, 44100 / 4); // into the third pass
    mixer.update(voice, {.loop = false});
    // 11025 frames are two passes of 4410 plus 2205, so half of the third pass is left. Switching
    // the loop off lets that pass finish instead of cutting it.
    mix_frames(mixer, 2205 - 1);
    EXPECT_TRUE(mixer.is_playing(voice));
    mix_frames(mixer, 1);
    EXPECT_FALSE(mixer.is_playing(voice));
}

TEST(Mixer, PauseAllHoldsEveryVoiceAndSilences) {
    Mixer mixer;
    VoiceId voice = mixer.start(level_clip(0.5f, 1.0f), {});
    mix_frames(mixer, 4410);
    mixer.pause_all();
    EXPECT_EQ(peak(mix_frames(mixer, 44100 * 2)), 0.0f);
    EXPECT_TRUE(mixer.is_playing(voice));
    EXPECT_NEAR(mixer.position(voice), 0.1, 1e-6);
    mixer.resume_all();
    EXPECT_FLOAT_EQ(mix_frames(mixer, 10)[0], 0.5f);
    // The two paused seconds add nothing: only the 4410 frames before the pause and the 10 after
    // it count.
    EXPECT_NEAR(mixer.position(voice), (4410 + 10) / 44100.0, 1e-6);
}

TEST(Mixer, StereoClipKeepsItsChannels) {
    Mixer mixer;
    mixer.start(
        std::make_shared<AudioClip>(std::vector<float>{0.25f, -0.5f, 0.25f, -0.5f}, 2, 44100), {});
    // Two frames use up the clip. Different values left and right would expose swapped or averaged
    // channels.
    std::vector<float> out = mix_frames(mixer, 2);
    EXPECT_EQ(out, (std::vector<float>{0.25f, -0.5f, 0.25f, -0.5f}));
}

TEST(Mixer, VolumeReachesAPlayingVoice) {
    Mixer mixer;
    VoiceId voice = mixer.start(level_clip(0.5f, 1.0f), {});
    mixer.update(voice, {.volume = 0.2f});
    EXPECT_FLOAT_EQ(mix_frames(mixer, 1)[0], 0.1f);
}

TEST(Mixer, NullClipStartsNothing) {
    Mixer mixer;
    // Zero is the id that stands for no voice.
    EXPECT_EQ(mixer.start(nullptr, {}), 0u);
    EXPECT_EQ(mixer.voice_count(), 0u);
}

// advance() stands in for mix() when no device listens: voices must end and
// wrap at the very frames a mix would end and wrap them.
TEST(Mixer, AdvanceEndsAndWrapsVoicesWhereMixDoes) {
    // One scenario, run on two mixers side by side: `chunks` steps of `chunk` frames, with the
    // loop switched off just before the step numbered `loop_off_after`.
    struct Case {
        const char* name;
        std::shared_ptr<AudioClip> clip;
        VoiceSettings settings;
        std::size_t chunk;
        int chunks;
        int loop_off_after; // -1: the loop setting stays
    };
    // The three-frame clip at pitch 4 moves further than its own length per output frame: from
    // position 2 it goes to 6, and taking off 3 once still leaves it outside the clip. In the
    // switched-off case, 9 chunks of 735 are 6615 frames, halfway through the second pass, so the
    // voice has three more chunks to play.
    const Case cases[] = {
        {"ends inside a chunk", level_clip(0.5f, 0.1f), {}, 735, 8, -1},
        {"ends on a chunk's last frame", level_clip(0.5f, 0.1f), {}, 441, 12, -1},
        {"resampled and pitched", sine_clip(441, 0.5f, 22050), {.pitch = 1.5f}, 1000, 20, -1},
        {"loops", sine_clip(441, 0.1f), {.loop = true}, 735, 30, -1},
        {"loops a clip shorter than a step",
         std::make_shared<AudioClip>(std::vector<float>{0.1f, 0.2f, 0.3f}, 1, 44100),
         {.pitch = 4, .loop = true},
         7,
         10,
         -1},
        {"loop switched off", level_clip(0.5f, 0.1f), {.loop = true}, 735, 20, 9},
        {"held at pitch zero", level_clip(0.5f, 0.01f), {.pitch = 0}, 735, 5, -1},
    };
    for (const Case& c : cases) {
        Mixer mixed, advanced;
        VoiceId a = mixed.start(c.clip, c.settings);
        VoiceId b = advanced.start(c.clip, c.settings);
        for (int i = 0; i < c.chunks; ++i) {
            if (i == c.loop_off_after) {
                // The settings are replaced as a whole, so pitch is passed again; leaving it out
                // would reset it to the default. Leaving out loop is what turns it off.
                mixed.update(a, {.pitch = c.settings.pitch});
                advanced.update(b, {.pitch = c.settings.pitch});
            }
            mix_frames(mixed, c.chunk);
            advanced.advance(c.chunk);
            // Compared after every chunk, and also once the voices have ended, so a difference
            // shows at the step where it first arises.
            ASSERT_EQ(advanced.is_playing(b), mixed.is_playing(a)) << c.name << ", chunk " << i;
            ASSERT_NEAR(advanced.position(b), mixed.position(a), 1e-9) << c.name << ", chunk " << i;
        }
    }
}

TEST(Mixer, AdvanceHoldsPausedVoices) {
    Mixer mixer;
    VoiceId voice = mixer.start(level_clip(0.5f, 0.1f), {});
    mixer.advance(441);
    mixer.pause_all();
    mixer.advance(44100);
    EXPECT_TRUE(mixer.is_playing(voice));
    EXPECT_NEAR(mixer.position(voice), 0.01, 1e-9);
    mixer.resume_all();
    mixer.advance(44100);
    EXPECT_FALSE(mixer.is_playing(voice));
}

} // namespace
} // namespace engine
