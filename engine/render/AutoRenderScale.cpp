/*
 * Collects frame times into fixed windows and moves the scale by at most one step per full window.
 */
#include "engine/render/AutoRenderScale.hpp"

#include <algorithm>
#include <cstddef>

namespace engine {

AutoRenderScale::AutoRenderScale(float budget_seconds) : budget_(budget_seconds) {
    window_.reserve(window_frames);
}

float AutoRenderScale::add_frame(float seconds) {
    window_.push_back(seconds);
    if (window_.size() == static_cast<std::size_t>(window_frames)) {
        judge_window();
        window_.clear();
    }
    return scale();
}

void AutoRenderScale::judge_window() {
    // 0.99 * 59 = 58.41 is cut to index 58, the second slowest of 60 frames, so one lone spike
    // cannot lower the scale.
    auto p99 = window_.begin() + static_cast<std::ptrdiff_t>(0.99 * (window_frames - 1));
    std::nth_element(window_.begin(), p99, window_.end());
    float slow = *p99;
    bool was_trying = trying_;
    trying_ = false;
    if (slow > budget_ * 1.1f) {
        steps_down_ = std::min(steps_down_ + 1, lowest_step);
        // Only a failed try doubles the wait: 5, 10, 20, then 40 windows, where it stays.
        if (was_trying) try_wait_ = std::min(try_wait_ * 2, longest_try_wait);
        calm_windows_ = 0;
    } else if (slow < budget_ * 0.7f && steps_down_ > 0) {
        --steps_down_;
        calm_windows_ = 0;
    } else if (steps_down_ > 0 && ++calm_windows_ >= try_wait_) {
        --steps_down_;
        trying_ = true;
        calm_windows_ = 0;
    }
}

} // namespace engine
