#include "engine/audio/detail/SdlAudioDevice.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/scene/World.hpp"

#include "tests/engine/audio/Tones.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace engine {
namespace {

using namespace engine::testing;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

std::vector<float> read_floats(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> floats(bytes.size() / sizeof(float));
    std::memcpy(floats.data(), bytes.data(), floats.size() * sizeof(float));
    return floats;
}

std::size_t first_sound(const std::vector<float>& s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == 0.0f)
        ++i;
    return i;
}

// SDL's disk driver writes each buffer the device pulls to a file; with no
// delay it pulls as fast as it can, so the test waits on the voice, not a clock.
TEST(SdlAudioDevice, DiskDriverRecordsExactlyWhatTheMixerMakes) {
    std::string path = ::testing::TempDir() + "stormwing_disk_audio.raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", path);
    ScopedEnv delay("SDL_DISKAUDIODELAY", "0");

    auto clip = sine_clip(441, 0.1f, 22050, 0.9f);
    VoiceSettings settings{.volume = 0.8f, .pitch = 1.5f};
    Mixer mixer;
    VoiceId voice = mixer.start(clip, settings);
    {
        SdlAudioDevice device(mixer);
        while (mixer.is_playing(voice))
            std::this_thread::yield();
    }

    // The clip lasts 0.1 s / 1.5 at 44100 Hz: 2940 frames.
    Mixer offline;
    offline.start(clip, settings);
    std::vector<float> expected = mix_frames(offline, 2940);
    std::vector<float> recorded = read_floats(path);
    std::remove(path.c_str());

    // The device writes silent buffers until it is unpaused; the mix follows whole.
    std::size_t offset = first_sound(recorded) - first_sound(expected);
    ASSERT_EQ(offset % (1024 * Mixer::channels), 0u) << "sound must start on a buffer boundary";
    ASSERT_GE(recorded.size(), offset + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(recorded[offset + i], expected[i]) << "sample " << i;
    }
}

TEST(SdlAudioDevice, WorldPlaysThroughTheDeviceAndShutsDownCleanly) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    World world;
    world.add_system<AudioSystem>(AudioOutput::Sdl);
    auto& source = world.create_object().add_component<AudioSource>();
    source.set_clip(sine_clip(441, 0.5f));
    source.set_loop(true);
    source.play();
    world.frame(0.1f);
    EXPECT_TRUE(source.is_playing());
}

TEST(SdlAudioDevice, NoOutputIsAClearError) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    Mixer mixer;
    try {
        SdlAudioDevice device(mixer);
        FAIL() << "opened a device that does not exist";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("audio: cannot"), std::string::npos)
            << error.what();
    }
}

} // namespace
} // namespace engine
