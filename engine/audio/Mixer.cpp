/*
 * Keeps a list of voices and sums them into stereo frames. mix() and advance() move the voices and
 * erase those whose helper returns false, so an ended voice leaves the list without a call to
 * stop(). Positions are fractional clip frames, moved by step_of() per output frame. The private
 * helpers do not lock: the public members take the mutex first, and as it is not recursive they
 * must not call one another while holding it.
 */
#include "engine/audio/Mixer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float knee = 0.75f;
constexpr float ceiling = 0.98f;

// Linear below the knee, then a tanh curve that meets it with the same slope
// and flattens out under the ceiling, so loud mixes compress instead of clipping.
float soft_limit(float x) {
    float magnitude = std::fabs(x);
    if (magnitude <= knee) return x;
    float room = ceiling - knee;
    // An input of 1.0 becomes 0.75 + 0.23 * tanh(0.25 / 0.23), about 0.933.
    float limited = knee + room * std::tanh((magnitude - knee) / room);
    return std::copysign(limited, x);
}

} // namespace

VoiceId Mixer::start(std::shared_ptr<const AudioClip> clip, VoiceSettings settings) {
    if (!clip) return 0;
    std::lock_guard lock(mutex_);
    // Ids count up and are not handed out again, so an old id held by a source cannot reach a
    // newer voice.
    VoiceId id = next_id_++;
    voices_.push_back({id, std::move(clip), settings, 0});
    return id;
}

void Mixer::stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void Mixer::update(VoiceId voice, VoiceSettings settings) {
    std::lock_guard lock(mutex_);
    if (Voice* found = find(voice)) found->settings = settings;
}

bool Mixer::is_playing(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return find(voice) != nullptr;
}

double Mixer::position(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* found = find(voice);
    // Divided by the clip's own rate, so the result is clip time whatever the pitch. A looping
    // voice can briefly read past the clip's length, until its next wrap.
    return found ? found->position / found->clip->sample_rate() : 0.0;
}

std::size_t Mixer::voice_count() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void Mixer::pause_all() {
    std::lock_guard lock(mutex_);
    paused_ = true;
}

void Mixer::resume_all() {
    std::lock_guard lock(mutex_);
    paused_ = false;
}

bool Mixer::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void Mixer::mix(std::span<float> out) {
    // Cleared before the pause check, so a paused buffer is silence and not leftover data.
    std::fill(out.begin(), out.end(), 0.0f);
    std::lock_guard lock(mutex_);
    if (paused_) return;
    std::erase_if(voices_, [&](Voice& voice) { return !mix_voice(voice, out); });
    // Limits the finished sum; limiting each voice alone would not bound the total.
    for (float& sample : out)
        sample = soft_limit(sample);
}

void Mixer::advance(std::size_t frames) {
    std::lock_guard lock(mutex_);
    // Zero frames must stop here, because frames - 1 in advance_voice() would wrap around to a
    // huge count.
    if (paused_ || frames == 0) return;
    std::erase_if(voices_, [&](Voice& voice) { return !advance_voice(voice, frames); });
}

// Clip frames the voice moves per output frame.
double Mixer::step_of(const Voice& voice) const {
    // A 22050 Hz clip at pitch 1 moves 0.5 clip frames per 44100 Hz output frame. Clamping the
    // pitch keeps positions from going below 0, where they could not become an index.
    return std::max(0.0f, voice.settings.pitch) * voice.clip->sample_rate() / sample_rate_;
}

// mix_voice's position arithmetic in one go: a looping voice wraps at the start of
// an output frame that finds it past the end, so the last step stays unwrapped.
bool Mixer::advance_voice(Voice& voice, std::size_t frames) const {
    const auto length = static_cast<double>(voice.clip->frames());
    if (length == 0) return false;
    const double step = step_of(voice);
    if (!voice.settings.loop) {
        if (voice.position >= length) return false;
        voice.position += step * static_cast<double>(frames);
        return voice.position < length;
    }
    // With length 10, position 9, step 2 and 3 frames, the last frame starts at 13, wraps to 3,
    // and the voice is left at 5. Frame by frame the starts are 9, 1 and 3, which also ends at 5.
    double last_start = voice.position + step * static_cast<double>(frames - 1);
    if (last_start >= length) last_start = std::fmod(last_start, length);
    voice.position = last_start + step;
    return true;
}

// Adds the voice into `out`; false once it has ended.
bool Mixer::mix_voice(Voice& voice, std::span<float> out) const {
    const AudioClip& clip = *voice.clip;
    const std::size_t frames = clip.frames();
    if (frames == 0) return false;
    const bool stereo = clip.channels() == 2;
    const bool loop = voice.settings.loop;
    const float volume = std::clamp(voice.settings.volume, 0.0f, 1.0f);
    const double step = step_of(voice);
    const double length = static_cast<double>(frames);

    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
        if (voice.position >= length) {
            if (!loop) return false;
            // fmod rather than one subtraction, so a step longer than the whole clip still lands
            // inside it.
            voice.position = std::fmod(voice.position, length);
        }
        auto first = static_cast<std::size_t>(voice.position);
        // The last clip frame blends towards frame 0 in a loop and towards itself otherwise, so
        // nothing past the clip is read.
        std::size_t second = first + 1 < frames ? first + 1 : (loop ? 0 : first);
        auto fraction = static_cast<float>(voice.position - static_cast<double>(first));
        float left = std::lerp(clip.sample(first, 0), clip.sample(second, 0), fraction);
        float right =
            stereo ? std::lerp(clip.sample(first, 1), clip.sample(second, 1), fraction) : left;
        out[i] += left * volume;
        out[i + 1] += right * volume;
        voice.position += step;
    }
    // A one-shot voice that reached the end with this buffer is dropped now; a looping one may
    // stay past the end until the next frame wraps it.
    return loop || voice.position < length;
}

Mixer::Voice* Mixer::find(VoiceId voice) {
    for (Voice& v : voices_) {
        if (v.id == voice) return &v;
    }
    return nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId voice) const {
    for (const Voice& v : voices_) {
        if (v.id == voice) return &v;
    }
    return nullptr;
}

} // namespace engine
