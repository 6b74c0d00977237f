#pragma once
// Input: the system that gathers each frame's touches, keys and acceleration.
//
// begin_frame polls the source and builds this frame's state; add Input before
// any system that reads it (the UI routes pointers from it in dispatch_input,
// after the frame's new behaviours have started). Reading:
//   - outside a physics step (update, late_update, pointer handlers, sequences
//     waiting for frames): this frame's touches and key presses;
//   - inside a physics step (fixed_update, and starts and sequences run by the
//     step): the step's view of StepInput.hpp, where each frame's phases and
//     presses are seen by exactly one step, and frames in which time is
//     stopped (a scaled delta of 0) hand the steps nothing.
// Held keys, acceleration and the screen size are the same in both.

#include "engine/input/InputSource.hpp"
#include "engine/input/StepInput.hpp"
#include "engine/input/TouchTracker.hpp"
#include "engine/scene/Clock.hpp"
#include "engine/scene/System.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Input : public System {
  public:
    // A device lying flat, screen up.
    static constexpr Vec3 flat_acceleration{0, 0, -1};

    Input(const Clock& clock, std::shared_ptr<InputSource> source);

    // --- Touches, in the order the fingers went down ---
    const std::vector<Touch>& touches() const;
    int touch_count() const { return static_cast<int>(touches().size()); }
    const Touch& touch(int index) const { return touches().at(static_cast<std::size_t>(index)); }
    // The index in touches() of the finger, or -1.
    int touch_index(int finger_id) const;

    // --- Keys ---
    // Went down this frame (inside a step: since the last step).
    bool key_down(Key key) const;
    // Is down now.
    bool key(Key key) const;

    // In units of the earth's gravity, as the device reports it (x across the screen).
    Vec3 acceleration() const { return acceleration_; }
    // Pixels; 1280x720 until the source says otherwise.
    Vec2 screen_size() const { return screen_size_; }

    // This frame's touches, whichever code asks.
    const std::vector<Touch>& frame_touches() const { return tracker_.touches(); }

    void begin_frame(World&) override;
    void after_physics_step(World&) override;

  private:
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    // The step view is built by the first read in a step, or after the step.
    const StepInput& step_view() const;

    const Clock& clock_;
    std::shared_ptr<InputSource> source_;
    TouchTracker tracker_;
    StepInput::Keys pressed_;
    StepInput::Keys held_;
    Vec3 acceleration_ = flat_acceleration;
    Vec2 screen_size_{1280, 720};

    mutable StepInput step_;
    mutable std::uint64_t step_taken_ = 0;
};

} // namespace engine
