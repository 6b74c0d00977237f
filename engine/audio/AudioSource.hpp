#pragma once
// AudioSource: plays one clip at a time through the world's AudioSystem.
//
// Lifecycle: on_enable plays the clip when play_on_awake is set (a clone or a
// loaded object has its fields by then); on_disable (also before on_destroy) stops it.
// Changing volume, pitch or loop reaches a playing voice at once; changing the
// clip stops it. play() restarts from the beginning. Without an AudioSystem in
// the world nothing plays and is_playing() stays false.

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/scene/Component.hpp"

#include <memory>

namespace engine {

class AudioSource : public Component {
  public:
    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

    // Ignored (with a warning) while the source is switched off.
    void play();
    void stop();
    // True from play() until stop(), the end of a clip that does not loop, or
    // the source being switched off. Stays true while all audio is paused.
    bool is_playing() const;
    // Seconds into the clip; 0 when not playing.
    float playback_time() const;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void set_clip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void set_loop(bool loop);
    float volume() const { return volume_; }
    // Clamped to 0..1.
    void set_volume(float volume);
    float pitch() const { return pitch_; }
    // Not capped above; below 0 counts as 0 (the voice holds still).
    void set_pitch(float pitch);
    bool play_on_awake() const { return play_on_awake_; }
    void set_play_on_awake(bool play) { play_on_awake_ = play; }

  private:
    Mixer* mixer() const;
    VoiceSettings settings() const { return {volume_, pitch_, loop_}; }
    void push_settings();

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    bool play_on_awake_ = false;
    VoiceId voice_ = 0;
};

} // namespace engine
