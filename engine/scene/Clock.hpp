#pragma once
// Clock: the world's time. Scaled time drives everything in play; the time scale
// (0 pauses) scales each frame's delta, which counts at most max_frame_time.
// Inside a physics step, delta_time() is the fixed step and time() the step's
// time: the frame's time less what the accumulator still holds after that step,
// so times taken in steps and in frames are on one clock, even after slow frames.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

class Clock {
  public:
    static constexpr float max_frame_time = 0.25f;
    static constexpr int max_steps_per_frame = 5;

    float delta_time() const { return in_step_ ? fixed_delta_ : delta_; }
    float unscaled_delta_time() const { return unscaled_delta_; }
    float fixed_delta_time() const { return fixed_delta_; }
    float time() const { return static_cast<float>(time_precise()); }
    double time_precise() const { return in_step_ ? fixed_time_ : time_; }
    float unscaled_time() const { return static_cast<float>(unscaled_time_); }
    double unscaled_time_precise() const { return unscaled_time_; }

    // --- Amounts given per frame ---
    // An amount the game gives "per frame" is its value at 50 frames a second,
    // the physics rate. Applied once a frame it scales with the frame's scaled
    // duration, so every screen rate plays the same game and a paused frame
    // moves nothing; inside a physics step the scale is 1.
    static constexpr float reference_frame_time = 0.02f;
    float per_frame(float amount) const { return amount * delta_time() / reference_frame_time; }
    // A fraction (0 to 1) of the way to a target taken once a frame at 50 fps,
    // compounded over this frame's duration: 1 - (1 - fraction)^(dt / 0.02).
    float per_frame_fraction(float fraction) const {
        float kept = 1 - std::clamp(fraction, 0.0f, 1.0f);
        return 1 - std::pow(kept, delta_time() / reference_frame_time);
    }

    float time_scale() const { return time_scale_; }
    void set_time_scale(float scale) { time_scale_ = scale < 0 ? 0 : scale; }

    // Frames and physics steps counted from 1; 0 means none yet.
    std::uint64_t frame_count() const { return frame_count_; }
    std::uint64_t step_count() const { return step_count_; }
    bool in_physics_step() const { return in_step_; }

  private:
    friend class World;

    float delta_ = 0;
    float unscaled_delta_ = 0;
    float fixed_delta_ = 0.02f;
    double time_ = 0;
    double fixed_time_ = 0;
    double unscaled_time_ = 0;
    float time_scale_ = 1;
    std::uint64_t frame_count_ = 0;
    std::uint64_t step_count_ = 0;
    bool in_step_ = false;
};

} // namespace engine
