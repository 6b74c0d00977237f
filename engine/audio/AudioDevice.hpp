#pragma once
// AudioDevice: where the mixer's output goes. A real device pulls buffers on
// its own thread; the silent one is driven by the frame loop instead.

namespace engine {

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Once a frame, with the real seconds the frame took.
    virtual void advance(float seconds) = 0;
};

} // namespace engine
