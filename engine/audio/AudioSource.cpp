/*
 * Drives at most one mixer voice, remembered by its id in voice_, where 0 means none. play()
 * starts a voice, the setters push new settings to it, and stop() or disabling ends it. The mixer
 * drops a finished voice by itself, so voice_ may name one that is gone; the queries then answer
 * false or 0.
 */
#include "engine/audio/AudioSource.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>

namespace engine {

void AudioSource::describe(Fields& f) {
    // The ranges the setters clamp to.
    f("clip", clip_)("loop", loop_)("volume", volume_, Range::from(0, 1));
    f("pitch", pitch_, Range::size())("play_on_awake", play_on_awake_);
}

void AudioSource::on_enable() {
    if (play_on_awake_ && clip_) play();
}

void AudioSource::on_disable() {
    stop();
}

Mixer* AudioSource::mixer() const {
    AudioSystem* system = world().system<AudioSystem>();
    return system ? &system->mixer() : nullptr;
}

void AudioSource::play() {
    if (!is_active_and_enabled()) {
        log_warning("audio source on '", object().name(), "' cannot play while switched off");
        return;
    }
    Mixer* output = mixer();
    if (!output) return;
    // Without this a second play() would layer two voices. An id of 0 or of an ended voice matches
    // nothing in the mixer.
    output->stop(voice_);
    // With no clip set, start() returns 0 and the source is left without a voice.
    voice_ = output->start(clip_, settings());
}

void AudioSource::stop() {
    if (voice_ == 0) return;
    if (Mixer* output = mixer()) output->stop(voice_);
    voice_ = 0;
}

bool AudioSource::is_playing() const {
    Mixer* output = voice_ ? mixer() : nullptr;
    return output && output->is_playing(voice_);
}

float AudioSource::playback_time() const {
    Mixer* output = voice_ ? mixer() : nullptr;
    return output ? static_cast<float>(output->position(voice_)) : 0.0f;
}

void AudioSource::set_clip(std::shared_ptr<AudioClip> clip) {
    // Setting the clip it already has must not interrupt playback.
    if (clip == clip_) return;
    stop();
    clip_ = std::move(clip);
}

void AudioSource::set_loop(bool loop) {
    loop_ = loop;
    push_settings();
}

void AudioSource::set_volume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    push_settings();
}

void AudioSource::set_pitch(float pitch) {
    pitch_ = std::max(0.0f, pitch);
    push_settings();
}

void AudioSource::push_settings() {
    if (voice_ == 0) return;
    if (Mixer* output = mixer()) output->update(voice_, settings());
}

} // namespace engine
