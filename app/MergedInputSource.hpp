#pragma once
// MergedInputSource: a window's live input followed by what code queued (the
// desktop controls' and the autopilot's touches), as one source. Code-made
// fingers use high ids so they never meet the mouse (0) or a real finger.

#include "engine/input/InputSource.hpp"

#include <memory>
#include <vector>

namespace app {

class MergedInputSource : public engine::InputSource {
  public:
    explicit MergedInputSource(std::vector<std::shared_ptr<engine::InputSource>> sources)
        : sources_(std::move(sources)) {}

    // Later sources' acceleration and screen size win over earlier ones'.
    void poll(engine::InputEvents& out) override {
        for (const auto& source : sources_)
            source->poll(out);
    }

  private:
    std::vector<std::shared_ptr<engine::InputSource>> sources_;
};

} // namespace app
