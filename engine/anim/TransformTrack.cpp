/*
 * Samples keyframe lists with a linear scan and checks their order. Position and rotation share
 * one sampler, which gives nothing for an empty list, so a missing kind reaches the caller as
 * nullopt. Sampling and length both rely on ascending times, which problem() is there to check.
 */
#include "engine/anim/TransformTrack.hpp"

#include <algorithm>

namespace engine {

namespace {

std::optional<Vec3> sample(const std::vector<VectorKey>& keys, float time) {
    if (keys.empty()) return std::nullopt;
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const VectorKey& a = keys[i - 1];
        const VectorKey& b = keys[i];
        if (time > b.time) continue;
        float span = b.time - a.time;
        // Keys at 1 and 3 sampled at 1.5 give 0.5 / 2, a quarter of the way. When two keys share a
        // time, that time yields the first one's value and later times start from the second.
        return span > 0 ? lerp(a.value, b.value, (time - a.time) / span) : b.value;
    }
    return keys.back().value;
}

std::string order_problem(const std::vector<VectorKey>& keys, const char* kind) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Equal times pass; a negative time or a step back is reported.
        if (keys[i].time < 0 || (i > 0 && keys[i].time < keys[i - 1].time)) {
            return std::string(kind) + " key " + std::to_string(i) + " is out of time order";
        }
    }
    return {};
}

} // namespace

std::optional<Vec3> TransformTrack::position_at(float time) const {
    return sample(position, time);
}

std::optional<Quat> TransformTrack::rotation_at(float time) const {
    std::optional<Vec3> euler = sample(rotation, time);
    if (!euler) return std::nullopt;
    return Quat::euler(*euler);
}

float TransformTrack::length() const {
    float last = 0;
    if (!position.empty()) last = std::max(last, position.back().time);
    if (!rotation.empty()) last = std::max(last, rotation.back().time);
    return last;
}

std::string TransformTrack::problem() const {
    std::string wrong = order_problem(position, "position");
    return wrong.empty() ? order_problem(rotation, "rotation") : wrong;
}

} // namespace engine
