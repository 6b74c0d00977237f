#pragma once
// AutoRenderScale: the automatic render scale, chosen from the times frames
// take. After every window of frames it looks at the window's 99th-percentile
// time against the frame budget:
//   - over the budget by more than a tenth: the 3D view drops one step;
//   - under 70% of it: there is room, and it rises one step;
//   - otherwise, after some calm windows below full scale, it tries one step
//     up, since a display that waits for its refresh never shows frames much
//     shorter than the budget; a try that goes over drops back and the next
//     try waits twice as long.
// It never reads the clock: the caller hands in each frame's time.

#include <vector>

namespace engine {

class AutoRenderScale {
  public:
    static constexpr int window_frames = 60;
    static constexpr float step = 0.125f;
    static constexpr int lowest_step = 4;     // 1 - 4 x 0.125 = half the resolution
    static constexpr int first_try_after = 5; // calm windows
    static constexpr int longest_try_wait = 40;

    explicit AutoRenderScale(float budget_seconds);

    // Takes one frame's time in seconds; returns the scale to draw at from now on.
    float add_frame(float seconds);
    float scale() const { return 1 - step * static_cast<float>(steps_down_); }

  private:
    void judge_window();

    float budget_;
    std::vector<float> window_;
    int steps_down_ = 0;
    int calm_windows_ = 0;
    int try_wait_ = first_try_after;
    bool trying_ = false;
};

} // namespace engine
