#pragma once
// Voter: a foot sensor of the robot test rig. When its trigger meets a
// collider tagged "Ground" it tells the rig where the foot is and which step
// trigger to send; other tags do nothing.

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"
#include "game/ground/RobotRig.hpp"

#include <string>

namespace game {

class Voter : public engine::Behaviour {
  public:
    engine::Ref<RobotRig> robot;
    std::string step;

    void describe(engine::Fields& f) override;
    void on_trigger_enter(engine::Collider& other) override;
};

} // namespace game
