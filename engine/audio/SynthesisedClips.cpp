/*
 * Builds sounds in code from tones and noise and caches the finished clips by name. Each recipe
 * function lays layers into Synth buffers, filters and levels them, and returns the mixed one; a
 * table ties names to these functions. synthesised_clip() looks in the cache first, then in the
 * table, and runs a recipe only when its clip has not been made yet. The order of calls within a
 * recipe matters, since a filter or level change affects only what is already in that buffer.
 */
#include "engine/audio/SynthesisedClips.hpp"

#include "engine/audio/detail/Synth.hpp"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace engine {

namespace {

// A sustained layer: no attack or release, so loops stay seamless.
constexpr Envelope flat{0, 0, 0};
// Loops are made this much longer and folded back over their start.
constexpr float seam = 0.1f;

// Note 69 is 440 Hz and every 12 notes double it: 81 gives 880 Hz and 57 gives 220 Hz.
float midi_hz(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// Passes the same frequency twice, so the note holds its pitch instead of gliding.
void note(Synth& s, Wave wave, int midi, float start, float length, float gain, Envelope envelope) {
    s.tone(wave, start, length, midi_hz(midi), midi_hz(midi), gain, envelope);
}

// --- Engines and roars (one-second loops; every tone and wobble a whole number of Hz) ---

Synth engine_propeller() {
    // The buffer is 1.1 s long and folding the 0.1 s seam leaves a one-second loop. Tones of 90
    // and 45 Hz and a 30 Hz wobble complete whole cycles in that second, so they line up where it
    // repeats; noise has no such cycle and needs the fold.
    Synth buzz(1 + seam);
    buzz.tone(Wave::Saw, 0, 1 + seam, 90, 90, 0.5f, flat)
        .tone(Wave::Square, 0, 1 + seam, 45, 45, 0.3f, flat);
    buzz.low_pass(900).tremolo(30, 0.6f);
    Synth air(1 + seam);
    air.noise(0, 1 + seam, 0.3f, flat, 7).low_pass(600);
    // The chain yields a reference to buzz, so std::move is what lets the buffer be moved out
    // instead of copied.
    return std::move(buzz.add(air).fold_loop(seam).normalise(0.8f));
}

Synth engine_jet() {
    Synth whine(1 + seam);
    whine.tone(Wave::Sine, 0, 1 + seam, 1400, 1400, 0.4f, flat)
        .tone(Wave::Sine, 0, 1 + seam, 2800, 2800, 0.15f, flat);
    whine.tremolo(7, 0.2f);
    Synth roar(1 + seam);
    // Filtering changes the level of noise, so it is normalised before the whine joins; that fixes
    // the balance between the two.
    roar.noise(0, 1 + seam, 1, flat, 11).low_pass(2500).high_pass(200).normalise(0.5f);
    return std::move(roar.add(whine).fold_loop(seam).normalise(0.8f));
}

Synth afterburner() {
    Synth roar(1 + seam);
    roar.noise(0, 1 + seam, 1, flat, 51)
        .low_pass(700)
        .high_pass(40)
        .tremolo(12, 0.25f)
        .normalise(0.7f);
    Synth rumble(1 + seam);
    rumble.tone(Wave::Sine, 0, 1 + seam, 55, 55, 0.3f, flat);
    return std::move(roar.add(rumble).fold_loop(seam).normalise(0.85f));
}

// --- Weapons and blasts ---

Synth machine_gun() {
    Synth shots(0.5f);
    Synth thumps(0.5f);
    for (int k = 0; k < 5; ++k) {
        // Shots start at 0, 0.1, 0.2, 0.3 and 0.4 s. The last thump ends at 0.47 s, inside the
        // half second, so the spacing holds when the clip loops.
        float at = 0.1f * static_cast<float>(k);
        shots.noise(at, 0.06f, 1, {0.001f, 0.012f, 0.005f}, 100 + static_cast<std::uint32_t>(k));
        thumps.tone(Wave::Sine, at, 0.07f, 160, 50, 0.8f, {0.001f, 0.02f, 0.005f});
    }
    // The filter runs before the thumps are added, so it darkens only the noise.
    return std::move(shots.low_pass(5000).add(thumps).normalise(0.9f));
}

Synth rocket_launch() {
    Synth hiss(1.6f);
    hiss.noise(0, 1.6f, 1, {0.03f, 0.5f, 0.3f}, 21).low_pass(3000).high_pass(150);
    Synth whoosh(1.6f);
    // Glides from 220 down to 70 Hz and ends at 1.2 s, leaving the hiss alone for the last 0.4 s.
    whoosh.tone(Wave::Saw, 0, 1.2f, 220, 70, 0.4f, {0.01f, 0.4f, 0.2f}).low_pass(800);
    return std::move(hiss.add(whoosh).normalise(0.85f));
}

Synth explosion_near() {
    Synth blast(2.2f);
    blast.noise(0, 2.2f, 1, {0.003f, 0.45f, 0.3f}, 31).low_pass(1800);
    Synth crack(2.2f);
    // Kept in its own buffer so that the blast's low-pass does not take the highs out of this
    // short burst.
    crack.noise(0, 0.08f, 0.8f, {0.001f, 0.02f, 0.01f}, 32);
    Synth boom(2.2f);
    boom.tone(Wave::Sine, 0, 0.8f, 90, 30, 1, {0.002f, 0.25f, 0.1f});
    return std::move(blast.add(crack).add(boom).normalise(0.95f));
}

// Distance takes the highs and the punch: darker, softer, slower.
Synth explosion_far() {
    Synth rumble(2.8f);
    // Running the same low-pass twice cuts more steeply than one pass. The final level of 0.5,
    // against 0.95 for the near explosion, makes it quieter as well.
    rumble.noise(0, 2.8f, 1, {0.06f, 0.8f, 0.5f}, 41).low_pass(350).low_pass(350).normalise(0.8f);
    Synth boom(2.8f);
    boom.tone(Wave::Sine, 0, 1.2f, 60, 28, 0.7f, {0.05f, 0.5f, 0.2f});
    return std::move(rumble.add(boom).normalise(0.5f));
}

// --- Alarms and signals ---

Synth radar_alarm() {
    Synth s(0.5f);
    s.tone(Wave::Square, 0, 0.25f, 1000, 1000, 0.5f)
        .tone(Wave::Square, 0.25f, 0.25f, 750, 750, 0.5f);
    return std::move(s.low_pass(4000).normalise(0.7f));
}

Synth base_alarm() {
    Synth s(2.0f);
    // Fades of 20 ms at both ends bring each sweep to silence where the two meet and where the
    // loop repeats. The pitch matches there too: 450 up to 950, then back to 450.
    Envelope edges{0.02f, 0, 0.02f};
    s.tone(Wave::Triangle, 0, 1, 450, 950, 0.8f, edges)
        .tone(Wave::Triangle, 1, 1, 950, 450, 0.8f, edges);
    return std::move(s.normalise(0.7f));
}

Synth lock_beep() {
    Synth s(0.15f);
    Envelope beep{0.004f, 0, 0.03f};
    s.tone(Wave::Sine, 0, 0.15f, 1760, 1760, 0.8f, beep)
        .tone(Wave::Sine, 0, 0.15f, 3520, 3520, 0.1f, beep);
    return std::move(s.normalise(0.7f));
}

// Rising arpeggio C5 E5 G5, landing on a held C6.
Synth jingle() {
    Synth s(1.2f);
    const std::array<int, 4> notes{72, 76, 79, 84};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        float at = 0.14f * static_cast<float>(i);
        // Notes start at 0, 0.14, 0.28 and 0.42 s; the last rings for 0.75 s and ends at 1.17 s,
        // within the 1.2 s buffer.
        float length = i + 1 < notes.size() ? 0.14f : 0.75f;
        note(s, Wave::Triangle, notes[i], at, length, 0.8f, {0.005f, 0.3f, 0.03f});
        // Doubling the frequency adds a quieter sine one octave above the note.
        s.tone(Wave::Sine, at, length, 2 * midi_hz(notes[i]), 2 * midi_hz(notes[i]), 0.15f,
               {0.005f, 0.2f, 0.03f});
    }
    return std::move(s.normalise(0.85f));
}

// --- Music: four bars at 120 beats a minute, every note ending inside the loop ---

constexpr float beat = 0.5f;
constexpr float bar = 4 * beat;
// Half a second a beat gives a 2 s bar and 8 s of music.
constexpr float music_length = 4 * bar;

Synth menu_theme() {
    const std::array<int, 4> roots{45, 41, 48, 43}; // A2 F2 C3 G2
    const std::array<std::array<int, 3>, 4> chords{
        {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}}};
    const std::array<int, 16> melody{69, 72, 76, 74, 72, 69, 67, 69,
                                     72, 76, 79, 76, 74, 71, 72, 74};
    Synth bass(music_length);
    Synth pad(music_length);
    Synth lead(music_length);
    for (std::size_t b = 0; b < roots.size(); ++b) {
        float at = bar * static_cast<float>(b);
        for (int e = 0; e < 8; ++e) {
            // Odd eighths jump an octave, so a root of 45 alternates 45, 57, 45, 57.
            int pitch = roots[b] + (e % 2 == 1 ? 12 : 0);
            // Eighths are 0.25 s apart and last 0.24 s, so each ends before the next; the bar's
            // last one ends at 1.99 s.
            note(bass, Wave::Triangle, pitch, at + 0.25f * static_cast<float>(e), 0.24f, 0.35f,
                 {0.005f, 0.15f, 0.03f});
        }
        for (int pitch : chords[b])
            note(pad, Wave::Sine, pitch, at, bar, 0.12f, {0.3f, 0, 0.3f});
    }
    // Sixteen notes, one a beat, span all four bars; the last starts at 7.5 s and ends at 7.95 s.
    for (std::size_t i = 0; i < melody.size(); ++i) {
        note(lead, Wave::Triangle, melody[i], beat * static_cast<float>(i), 0.45f, 0.3f,
             {0.01f, 0.25f, 0.05f});
    }
    return std::move(bass.add(pad).add(lead).low_pass(5000).normalise(0.7f));
}

Synth mission_theme() {
    const std::array<int, 4> roots{40, 36, 38, 40}; // E2 C2 D2 E2
    const std::array<int, 16> melody{76, 79, 83, 79, 76, 79, 84, 79,
                                     74, 78, 81, 78, 76, 79, 83, 88};
    Synth bass(music_length);
    Synth drums(music_length);
    // Snare and drums have separate buffers because the snare's high-pass at 1500 Hz would strip
    // the low drum tones.
    Synth snare(music_length);
    Synth lead(music_length);
    for (std::size_t b = 0; b < roots.size(); ++b) {
        float at = bar * static_cast<float>(b);
        for (int e = 0; e < 8; ++e) {
            note(bass, Wave::Saw, roots[b], at + 0.25f * static_cast<float>(e), 0.22f, 0.4f,
                 {0.003f, 0.1f, 0.02f});
        }
        for (int k = 0; k < 4; ++k) {
            float t = at + beat * static_cast<float>(k);
            drums.tone(Wave::Sine, t, 0.15f, 120, 45, 0.9f, {0.001f, 0.05f, 0.02f});
            // Picks the second and fourth beat of each bar. The last argument, 60 + 4 * b + k,
            // runs from 61 to 75 and differs for every hit.
            if (k % 2 == 1)
                snare.noise(t, 0.12f, 0.5f, {0.001f, 0.04f, 0.02f},
                            60 + static_cast<std::uint32_t>(4 * b + k));
        }
    }
    for (std::size_t i = 0; i < melody.size(); ++i) {
        note(lead, Wave::Square, melody[i], beat * static_cast<float>(i), 0.4f, 0.15f,
             {0.01f, 0.2f, 0.05f});
    }
    // Each layer is filtered before the mix, so these cuts leave the drums untouched.
    bass.low_pass(900);
    lead.low_pass(3000);
    snare.high_pass(1500);
    return std::move(bass.add(drums).add(snare).add(lead).normalise(0.75f));
}

struct Recipe {
    std::string_view name;
    Synth (*make)();
};

// The size is written out and must grow with each new entry; a spare slot would hold an empty name
// and a null function.
constexpr std::array<Recipe, 13> recipes{{
    {"engine_propeller", engine_propeller},
    {"engine_jet", engine_jet},
    {"machine_gun", machine_gun},
    {"rocket_launch", rocket_launch},
    {"explosion_near", explosion_near},
    {"explosion_far", explosion_far},
    {"afterburner", afterburner},
    {"radar_alarm", radar_alarm},
    {"base_alarm", base_alarm},
    {"lock_beep", lock_beep},
    {"jingle", jingle},
    {"menu_theme", menu_theme},
    {"mission_theme", mission_theme},
}};

// Derived from the recipes at compile time, so the list of names cannot drift from the table.
constexpr std::array<std::string_view, recipes.size()> names = [] {
    std::array<std::string_view, recipes.size()> out{};
    for (std::size_t i = 0; i < recipes.size(); ++i)
        out[i] = recipes[i].name;
    return out;
}();

} // namespace

std::shared_ptr<AudioClip> synthesised_clip(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> made;
    // Held through synthesis too, so two threads asking for the same new clip make it once; a
    // request for another clip waits meanwhile.
    std::lock_guard lock(mutex);
    // The transparent std::less<> lets the lookup use the string_view without building a string.
    if (auto found = made.find(name); found != made.end()) return found->second;
    for (const Recipe& recipe : recipes) {
        if (recipe.name != name) continue;
        std::shared_ptr<AudioClip> clip = recipe.make().clip();
        // Named before it is cached, since later callers share this same object.
        clip->set_asset_name(std::string(name));
        made.emplace(std::string(name), clip);
        return clip;
    }
    // Unknown names are not cached, so each such request scans the table again.
    return nullptr;
}

// The span points at static storage and stays valid for the whole run.
std::span<const std::string_view> synthesised_clip_names() {
    return names;
}

} // namespace engine
