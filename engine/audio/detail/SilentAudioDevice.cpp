#include "engine/audio/detail/SilentAudioDevice.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void SilentAudioDevice::advance(float seconds) {
    if (seconds <= 0) return;
    pending_frames_ += static_cast<double>(seconds) * mixer_.sample_rate();
    // The tolerance keeps 0.1 s at 44100 Hz from losing a frame to float error.
    auto frames = static_cast<std::size_t>(std::floor(pending_frames_ + 1e-6));
    pending_frames_ = std::max(0.0, pending_frames_ - static_cast<double>(frames));
    mixer_.advance(frames);
}

} // namespace engine
