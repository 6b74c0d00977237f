/*
 * Measures a clip by its longest track and maps elapsed play time into it, by remainder when
 * looping and by clamping otherwise.
 */
#include "engine/anim/AnimationClip.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float AnimationClip::length() const {
    float last = 0;
    for (const TransformTrack& track : tracks)
        last = std::max(last, track.length());
    return last;
}

float AnimationClip::local_time(float elapsed) const {
    float end = length();
    // An empty clip or one with a single pose at time 0 stops here, as fmod by zero gives NaN.
    if (end <= 0) return 0;
    return loop ? std::fmod(elapsed, end) : std::min(elapsed, end);
}

} // namespace engine
