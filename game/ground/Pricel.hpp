#pragma once
// Pricel: a spinning sight marker, 2 degrees a frame at 50 fps about its own
// back axis.

#include "engine/scene/Behaviour.hpp"

namespace game {

class Pricel : public engine::Behaviour {
  public:
    void update() override;
};

} // namespace game
