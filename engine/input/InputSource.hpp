#pragma once
// InputSource: where a frame's input comes from (SDL live, or a script).

#include "engine/input/InputEvents.hpp"

namespace engine {

class InputSource {
  public:
    virtual ~InputSource() = default;
    // Appends everything seen since the last call.
    virtual void poll(InputEvents& out) = 0;
};

} // namespace engine
