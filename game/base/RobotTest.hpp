#pragma once
// RobotTest: a rig for trying out a stepping robot body. Each time a foot
// sensor (Voter) touches the ground the rig moves to the foot, fires that
// foot's step trigger and shifts the body sideways by the rig's move along x.

#include "engine/anim/Animator.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Transform.hpp"
#include "game/ground/RobotRig.hpp"

namespace game {

class RobotTest : public RobotRig {
  public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> body;
    engine::Vec3 bodyPos;

    void describe(engine::Fields& f) override;
    void start() override;
    void Getpos(engine::Vec3 pos, const std::string& step) override;
};

} // namespace game
