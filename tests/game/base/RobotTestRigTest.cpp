// The stepping-robot rig: a foot sensor on the ground moves the rig to the
// foot, fires that foot's trigger and shifts the body along x.

#include "BaseRig.hpp"

#include "engine/anim/Animator.hpp"
#include "game/base/RobotTest.hpp"
#include "game/ground/Voter.hpp"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

TEST(RobotTest, AFootOnTheGroundMovesTheRigAndShiftsTheBody) {
    BaseRig rig;
    engine::Object& root = rig.world.create_object("Rig");
    root.transform().set_position({10, 5, 0});
    // The body is not a child of the rig, so moving the rig does not carry it along; the shift
    // checked below has to be made on the body itself.
    engine::Object& body = rig.world.create_object("Body");
    body.transform().set_position({10, 8, 3});
    engine::Object& model = rig.world.create_object("Model", &root.transform());
    auto& animator = model.add_component<engine::Animator>();
    engine::AnimatorController gait;
    gait.parameters = {{"Left", true, false}};
    gait.states = {{"Stand", {}, 1}, {"Left", {}, 1}};
    // The transition starts from "*", so the "Left" parameter leads to the "Left" state whichever
    // state is current.
    gait.transitions = {{"*", "Left", {{"Left", true}}, false, 0}};
    animator.set_controller(gait);
    auto& rig_test = root.add_component<RobotTest>();
    rig_test.body = body.transform();
    engine::Object& foot = rig.world.create_object("Foot");
    foot.transform().set_position({7, 0, 2});
    auto& voter = foot.add_component<Voter>();
    voter.robot = rig_test;
    voter.step = "Left";
    rig.frames(1);
    voter.on_trigger_enter(rig.toucher("Terrain"));
    EXPECT_EQ(root.transform().position(), (engine::Vec3{10, 5, 0})) << "only the ground counts";
    voter.on_trigger_enter(rig.toucher("Ground"));
    EXPECT_EQ(root.transform().position(), (engine::Vec3{7, 0, 2}));
    // bodyPos is the rig's old position minus the foot's: (10, 5, 0) - (7, 0, 2) = (3, 5, -2).
    EXPECT_EQ(rig_test.bodyPos, (engine::Vec3{3, 5, -2}));
    // Only the x part of that difference reaches the body: 10 + 3 = 13, while y and z stay at 8
    // and 3.
    EXPECT_EQ(body.transform().position(), (engine::Vec3{13, 8, 3}));
    // The trigger is set at once, but the animator changes state only when a frame runs.
    rig.frames(1);
    EXPECT_EQ(animator.current_state(), "Left");
}

} // namespace
} // namespace game::testing
