/*
 * Judges the generated sounds by measurement, using level, zero crossings, bursts and energy at
 * chosen frequencies in place of listening. A table of expected lengths and loop flags drives the
 * checks common to all the clips, and separate tests then look at what sets particular sounds
 * apart. The last tests cover lookup: repeated requests share one clip, unknown names give null,
 * and the registries lead to the same clips and to AudioSource components.
 */
#include "engine/audio/SynthesisedClips.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/RegisterAudio.hpp"
#include "engine/scene/World.hpp"
#include "tests/engine/audio/ClipAnalysis.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

using namespace engine::testing;

struct Expectation {
    std::string_view name;
    float min_seconds, max_seconds;
    bool loops;
};

// The row count is compared with the list of recipe names, so a recipe added without a row here
// fails the first test.
constexpr Expectation expectations[] = {
    {"engine_propeller", 0.5f, 2, true}, {"engine_jet", 0.5f, 2, true},
    {"machine_gun", 0.2f, 1, true},      {"rocket_launch", 0.8f, 3, false},
    {"explosion_near", 1, 3, false},     {"explosion_far", 1, 4, false},
    {"afterburner", 0.5f, 2, true},      {"radar_alarm", 0.3f, 2, true},
    {"base_alarm", 1, 4, true},          {"lock_beep", 0.05f, 0.3f, false},
    {"jingle", 0.6f, 2, false},          {"menu_theme", 4, 20, true},
    {"mission_theme", 4, 20, true},
};

// Reports a missing clip but still returns null, because ADD_FAILURE does not stop the test.
// Callers must assert on the result before using it.
std::shared_ptr<AudioClip> clip(std::string_view name) {
    auto made = synthesised_clip(name);
    if (!made) ADD_FAILURE() << "no clip " << name;
    return made;
}

TEST(SynthesisedClips, EveryRecipeMakesAnAudibleUnclippedClip) {
    EXPECT_EQ(synthesised_clip_names().size(), std::size(expectations));
    for (const Expectation& e : expectations) {
        auto made = clip(e.name);
        ASSERT_TRUE(made);
        std::span<const float> s = made->samples();
        EXPECT_EQ(made->asset_name(), e.name);
        EXPECT_GE(made->length(), e.min_seconds) << e.name;
        EXPECT_LE(made->length(), e.max_seconds) << e.name;
        // The small margin allows for float rounding in a clip scaled to a peak of 0.95.
        EXPECT_LE(peak(s), 0.95f + 1e-6f) << e.name;
        EXPECT_GT(rms(s), 0.05f) << e.name;
        for (float x : s)
            ASSERT_TRUE(std::isfinite(x)) << e.name;
    }
}

TEST(SynthesisedClips, LoopsHaveNoSeam) {
    for (const Expectation& e : expectations) {
        if (!e.loops) continue;
        auto made = clip(e.name);
        ASSERT_TRUE(made);
        std::span<const float> s = made->samples();
        int rate = made->sample_rate();
        // On a loop the last sample is followed by the first, so this difference is the step heard
        // at the wrap. A larger step than any inside the clip would be heard as a click.
        float jump = std::fabs(s.front() - s.back());
        EXPECT_LE(jump, largest_step(s)) << e.name << ": the wrap jumps more than any step inside";
        // Compares the last 20 ms with the first 20 ms; the ratio may lie between 0.5 and 1.5.
        float end = rms(slice(s, rate, made->length() - 0.02f, made->length()));
        float start = rms(slice(s, rate, 0, 0.02f));
        if (e.name != "machine_gun" && e.name.find("theme") == std::string_view::npos) {
            // Sustained loops keep their level across the wrap.
            EXPECT_NEAR(end / start, 1.0f, 0.5f) << e.name;
        }
    }
}

TEST(SynthesisedClips, MachineGunIsFiveSeparateShots) {
    auto gun = clip("machine_gun");
    ASSERT_TRUE(gun);
    // A shot counts when the level of a 5 ms window rises above half the loudest one, so the sound
    // must drop back to half or below between shots to give five.
    EXPECT_EQ(burst_count(gun->samples(), gun->sample_rate()), 5);
}

TEST(SynthesisedClips, JingleStepsUpInPitch) {
    auto jingle = clip("jingle");
    ASSERT_TRUE(jingle);
    const float notes[] = {523.25f, 659.26f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        // Notes start 0.14 s apart. Measuring from 0.02 to 0.12 s into a note keeps clear of its
        // neighbours. One crossing in 0.1 s is worth 10 Hz, and the 4% tolerance is about 21 Hz on
        // the lowest note.
        float at = 0.14f * static_cast<float>(i);
        float hz =
            crossing_hz(slice(jingle->samples(), jingle->sample_rate(), at + 0.02f, at + 0.12f),
                        jingle->sample_rate());
        EXPECT_NEAR(hz, notes[i], notes[i] * 0.04f) << "note " << i;
    }
}

TEST(SynthesisedClips, LockBeepIsAHighTone) {
    auto beep = clip("lock_beep");
    ASSERT_TRUE(beep);
    EXPECT_NEAR(crossing_hz(beep->samples(), beep->sample_rate()), 1760, 60);
}

TEST(SynthesisedClips, FarExplosionIsDarkerAndSofterThanNear) {
    auto close = clip("explosion_near");
    auto distant = clip("explosion_far");
    ASSERT_TRUE(close && distant);
    int rate = close->sample_rate();
    // Energy at 1500 Hz relative to 100 Hz over the first half second. Being a ratio, it does not
    // depend on overall loudness, which is why the peaks are compared separately.
    auto bright = [&](const AudioClip& c) {
        std::span<const float> body = slice(c.samples(), rate, 0, 0.5f);
        return power_at(body, rate, 1500) / power_at(body, rate, 100);
    };
    EXPECT_LT(bright(*distant), 0.1f * bright(*close));
    EXPECT_LT(peak(distant->samples()), peak(close->samples()));
}

TEST(SynthesisedClips, PropellerBuzzSitsBelowJetWhine) {
    auto propeller = clip("engine_propeller");
    auto jet = clip("engine_jet");
    ASSERT_TRUE(propeller && jet);
    int rate = jet->sample_rate();
    // Each engine must carry ten times more power at its own frequency than at the other's, 90 Hz
    // for the propeller and 1400 Hz for the jet.
    EXPECT_GT(power_at(propeller->samples(), rate, 90),
              10 * power_at(propeller->samples(), rate, 1400));
    EXPECT_GT(power_at(jet->samples(), rate, 1400), 10 * power_at(jet->samples(), rate, 90));
}

TEST(SynthesisedClips, ClipsAreMadeOnceAndUnknownNamesGiveNothing) {
    // Comparing shared pointers compares addresses, so both calls must return the same object, not
    // two clips with equal samples.
    EXPECT_EQ(synthesised_clip("lock_beep"), synthesised_clip("lock_beep"));
    EXPECT_EQ(synthesised_clip("no_such_sound"), nullptr);
}

TEST(RegisterAudio, DataNamesReachClipsAndSources) {
    ComponentRegistry components;
    AssetRegistry assets;
    register_audio_components(components, assets);
    // Resolving through the registry must give that same shared clip, not a copy.
    EXPECT_EQ(assets.resolve("clip", "machine_gun"), synthesised_clip("machine_gun"));
    EXPECT_EQ(assets.resolve("clip", "nothing"), nullptr);

    World world;
    Object& object = world.create_object();
    ComponentFactory factory = components.find("AudioSource");
    ASSERT_TRUE(factory);
    Component& made = factory(object);
    EXPECT_NE(dynamic_cast<AudioSource*>(&made), nullptr);
    // The name lookup has to work backwards too, from a component made by the factory to its
    // registered name.
    EXPECT_EQ(components.name_of(made), "AudioSource");
}

} // namespace
} // namespace engine
