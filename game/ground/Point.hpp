#pragma once
// Point: a spinning point marker, 7 degrees a frame at 50 fps about its own
// up axis.

#include "engine/scene/Behaviour.hpp"

namespace game {

class Point : public engine::Behaviour {
  public:
    void update() override;
};

} // namespace game
