#pragma once
// RobotRig: what a robot's test rig hears from its foot sensors (Voter): the
// foot's world position and the animation trigger it sends as it touches
// the ground. The robot test rig derives from it.

#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

#include <string>

namespace game {

class RobotRig : public engine::Behaviour {
  public:
    virtual void Getpos(engine::Vec3 position, const std::string& step) = 0;
};

} // namespace game
