#pragma once
// AnimationClip: transform tracks played together. Its length is the time of
// its last key; a looping clip starts over there, one that does not holds its
// last pose and counts as finished.

#include "engine/anim/TransformTrack.hpp"

#include <vector>

namespace engine {

struct AnimationClip {
    std::vector<TransformTrack> tracks;
    bool loop = false;

    void describe(Fields& f) { f("tracks", tracks)("loop", loop); }

    float length() const;
    // Where in the clip `elapsed` seconds of play land.
    float local_time(float elapsed) const;
};

} // namespace engine
