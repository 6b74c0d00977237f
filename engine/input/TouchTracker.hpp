#pragma once
// TouchTracker: turns a frame's finger events into that frame's touch list.
//
// Each finger shows one phase a frame. Once a finger has Began, Ended or
// Canceled in a frame, its later events wait for the next frame, so a tap
// inside one frame is still seen as a press and then a release.

#include "engine/input/InputEvents.hpp"
#include "engine/input/Touch.hpp"

#include <span>
#include <vector>

namespace engine {

class TouchTracker {
  public:
    void advance(std::span<const FingerEvent> events);

    // In the order the fingers went down.
    const std::vector<Touch>& touches() const { return touches_; }

  private:
    void apply(const FingerEvent& event, std::vector<int>& settled);
    Touch* find(int finger_id);

    std::vector<Touch> touches_;
    std::vector<FingerEvent> deferred_;
};

} // namespace engine
