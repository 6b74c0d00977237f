/*
 * Drives an AudioSource through World frames and reads back its state and the mixer's voice count.
 * Most tests share a fixture whose world has an AudioSystem and one source; a test gives the
 * source a clip, plays it and runs frames of a fixed length, so the moment a clip ends can be
 * worked out in frames. The last tests use a world without the system, where nothing plays but
 * settings still hold.
 */
#include "engine/audio/AudioSource.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/scene/World.hpp"
#include "tests/engine/audio/Tones.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace engine::testing;

struct SourceWorld : ::testing::Test {
    World world;
    AudioSystem& audio = world.add_system<AudioSystem>();
    AudioSource& source = world.create_object("Speaker").add_component<AudioSource>();

    // Frames of `dt` real seconds until `seconds` have passed.
    void run(float seconds, float dt) {
        // Rounding matters because a float quotient such as 0.5 / 0.1 may land just under a whole
        // number, and truncation would then drop a frame.
        for (int n = static_cast<int>(std::lround(seconds / dt)); n > 0; --n)
            world.frame(dt);
    }
};

TEST_F(SourceWorld, ClipStopsPlayingAfterItsLength) {
    for (float dt : {0.1f, 1.0f / 30}) {
        source.set_clip(sine_clip(441, 0.5f, 22050));
        source.play();
        // Stops one frame short of the end: 4 of 5 frames at 0.1 s, 14 of 15 at 1/30 s. The next
        // frame must finish the clip.
        run(0.5f - dt, dt);
        EXPECT_TRUE(source.is_playing()) << "dt " << dt;
        world.frame(dt);
        EXPECT_FALSE(source.is_playing()) << "dt " << dt;
        source.set_clip(nullptr);
    }
}

TEST_F(SourceWorld, PauseAllStopsPlaybackFromAdvancing) {
    source.set_clip(sine_clip(441, 0.5f));
    source.play();
    run(0.2f, 0.1f);
    audio.pause_all();
    // Ten times the clip's length passes while paused, so any advance would show as an ended voice
    // or a position other than 0.2 s.
    run(5.0f, 0.1f);
    EXPECT_TRUE(source.is_playing());
    EXPECT_NEAR(source.playback_time(), 0.2f, 1e-4f);
    audio.resume_all();
    run(0.2f, 0.1f);
    EXPECT_TRUE(source.is_playing());
    run(0.1f, 0.1f);
    EXPECT_FALSE(source.is_playing());
}

TEST_F(SourceWorld, PlaybackRunsInRealTimeWhateverTheTimeScale) {
    // A scale of zero freezes scaled time, so the clip can only end if playback follows the real
    // frame time.
    world.clock().set_time_scale(0);
    source.set_clip(sine_clip(441, 0.5f));
    source.play();
    run(0.6f, 0.1f);
    EXPECT_FALSE(source.is_playing());
}

TEST_F(SourceWorld, LoopingSourcePlaysOnUntilStopped) {
    source.set_clip(sine_clip(441, 0.25f));
    source.set_loop(true);
    source.play();
    // Twelve passes of the quarter-second clip.
    run(3.0f, 0.1f);
    EXPECT_TRUE(source.is_playing());
    source.stop();
    EXPECT_FALSE(source.is_playing());
}

TEST_F(SourceWorld, PitchSetWhilePlayingChangesTheRemainingTime) {
    source.set_clip(sine_clip(441, 1.0f));
    source.play();
    run(0.2f, 0.1f);
    source.set_pitch(2);
    run(0.3f, 0.1f); // 0.8 s of clip played
    EXPECT_TRUE(source.is_playing());
    // The last 0.1 s at pitch 2 covers the remaining 0.2 s of clip, so the voice ends on this
    // frame.
    world.frame(0.1f);
    EXPECT_FALSE(source.is_playing());
}

TEST_F(SourceWorld, PlayRestartsFromTheBeginning) {
    source.set_clip(sine_clip(441, 0.5f));
    source.play();
    run(0.4f, 0.1f);
    // Without a restart the two runs would add up to 0.8 s and outlast the 0.5 s clip.
    source.play();
    run(0.4f, 0.1f);
    EXPECT_TRUE(source.is_playing());
    EXPECT_NEAR(source.playback_time(), 0.4f, 1e-4f);
}

TEST_F(SourceWorld, ChangingTheClipOrSwitchingOffStops) {
    source.set_clip(sine_clip(441, 1.0f));
    source.play();
    source.set_clip(sine_clip(882, 1.0f));
    EXPECT_FALSE(source.is_playing());

    // Playing again first gives set_active a live voice to stop; the clip change has already ended
    // the earlier one.
    source.play();
    source.object().set_active(false);
    EXPECT_FALSE(source.is_playing());
    EXPECT_EQ(audio.mixer().voice_count(), 0u);
}

TEST_F(SourceWorld, DestroyedSourceLeavesNoVoice) {
    source.set_clip(sine_clip(441, 1.0f));
    // Looping rules out the voice simply running to its end.
    source.set_loop(true);
    source.play();
    world.destroy(source.object());
    world.frame(0.1f);
    EXPECT_EQ(audio.mixer().voice_count(), 0u);
}

TEST_F(SourceWorld, PlayOnAwakeStartsAClone) {
    World templates(World::Lifecycle::Dormant);
    auto& music = templates.create_object("Music").add_component<AudioSource>();
    music.set_clip(sine_clip(441, 1.0f));
    music.set_loop(true);
    music.set_play_on_awake(true);
    music.set_volume(0.3f);

    Object& copy = world.clone(music.object());
    auto* copied = copy.get_component<AudioSource>();
    EXPECT_TRUE(copied->is_playing());
    EXPECT_TRUE(copied->loop());
    EXPECT_FLOAT_EQ(copied->volume(), 0.3f);
    EXPECT_FALSE(source.is_playing()); // play_on_awake is off by default
}

TEST(AudioSourceWithoutSystem, StaysSilent) {
    World world;
    auto& source = world.create_object().add_component<AudioSource>();
    source.set_clip(sine_clip(441, 1.0f));
    // With no AudioSystem in the world, play() starts nothing, and the frame that follows must
    // still run without throwing.
    source.play();
    EXPECT_FALSE(source.is_playing());
    world.frame(0.1f);
}

TEST(AudioSourceSettings, VolumeAndPitchAreKeptInRange) {
    World world;
    auto& source = world.create_object().add_component<AudioSource>();
    source.set_volume(1.5f);
    source.set_pitch(-1);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    EXPECT_FLOAT_EQ(source.pitch(), 0.0f);
    source.set_pitch(2.5f);
    EXPECT_FLOAT_EQ(source.pitch(), 2.5f);
}

} // namespace
} // namespace engine
