// Robots: the fall onto the terrain, the walk to a base over the navigation
// mesh, idling close to it and shooting it, choosing again when it is gone,
// the hits that destroy one, its collapse and its replacement.

#include "WalkerRig.hpp"

#include "game/combat/BulletTargets.hpp"
#include "game/combat/RocketTargets.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

TEST(Robot, LandsWalksToItsBaseIdlesWithin140AndShootsIt) {
    WalkerRig rig;
    engine::Object& base = rig.base({0, 0, 170});
    Walker w = rig.walker();
    rig.frames(1);
    EXPECT_EQ(rig.controller->maxEnemy, 1) << "registered on its first frame";
    EXPECT_EQ(w.state(), "Fall");
    rig.seconds(3);
    ASSERT_TRUE(w.robot->ground);
    // The only base in the world must be the one chosen, and by the time the robot has landed.
    EXPECT_EQ(w.robot->target.get(), &base.transform());
    // The rigid body serves the fall and is removed on landing, so that physics and the navigation
    // agent do not both move the robot.
    EXPECT_EQ(w.robot->object().get_component<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(w.state(), "Step");
    EXPECT_EQ(rig.shots(), 0) << "more than 300 away nothing is shot";
    rig.seconds(12);
    EXPECT_EQ(w.state(), "Idle");
    EXPECT_LE(w.robot->Dist, Robot::idle_distance);
    EXPECT_GT(rig.shots(), 0);
    engine::Transform& gun = *w.robot->weapon;
    // The aim is taken from the gun and not from the robot's root, because the two stand at
    // different points and would give different directions.
    engine::Vec3 aim = (base.transform().position() - gun.position()).normalized();
    EXPECT_GT(engine::dot(gun.forward(), aim), 0.999f) << "the gun looks at the base";
}

TEST(Robot, At150ItKeepsWalkingAndShoots) {
    WalkerRig rig;
    engine::Object& base = rig.base({0, 0, 450});
    Walker w = rig.walker();
    rig.seconds(3);
    ASSERT_TRUE(w.robot->ground);
    // Stop it 150 from the base: it keeps its walking gait and shoots within 300.
    w.robot->object().get_component<engine::NavAgent>()->speed = 0;
    // The distance of 150 lies between the two limits: beyond the 140 at which the robot idles,
    // within the 300 at which it shoots.
    w.robot->transform().set_position(base.transform().position() + engine::Vec3{0, 0, -150});
    rig.seconds(4);
    EXPECT_EQ(w.state(), "Step");
    EXPECT_GT(w.robot->Dist, Robot::idle_distance);
    EXPECT_GT(rig.shots(), 0);
}

TEST(Robot, TwoRocketsDestroyItForFivePointsAndItsCarrierSendsAnother) {
    WalkerRig rig({.maxRobot = 2});
    NLO& nlo = rig.carrier();
    rig.base({0, 0, 170});
    Walker w = rig.walker();
    rig.seconds(3);
    // This robot was placed by the rig and not dropped by the carrier, so it has to be told which
    // carrier owes it a replacement.
    w.robot->nlo = nlo;
    int robots = rig.live<Robot>();
    // A rocket takes 1.1 off the armour of 2: the first leaves 0.9, and the second brings it to
    // about -0.2, which destroys the robot.
    rocket_targets::hit(*w.body);
    EXPECT_FLOAT_EQ(w.robot->armor, 0.9f);
    EXPECT_FALSE(w.robot->kill);
    rocket_targets::hit(*w.body);
    EXPECT_TRUE(w.robot->kill);
    EXPECT_EQ(rig.controller->Score, Robot::points);
    EXPECT_EQ(rig.controller->kills, 1);
    for (int more = 0; more < 3; ++more)
        rocket_targets::hit(*w.body);
    EXPECT_EQ(rig.controller->Score, Robot::points) << "a destroyed robot reports once";
    rig.seconds(0.9f);
    // The count has not dropped although the robot is destroyed, because its behaviour stays on
    // the wreck for some seconds. The next check can therefore look for exactly one more.
    EXPECT_EQ(rig.live<Robot>(), robots);
    rig.seconds(0.2f);
    EXPECT_EQ(rig.live<Robot>(), robots + 1) << "one replacement a second later";
    // The replacement is charged to the allowance: 2 - 1 = 1.
    EXPECT_EQ(nlo.maxRobot, 1);
}

// In 32-bit reals ten bullets of 0.2 take an armour of 2 just below 0.
TEST(Robot, NineBulletsLeaveItStandingAndTheTenthDestroysIt) {
    WalkerRig rig;
    Walker w = rig.walker();
    rig.frames(1);
    // Nine bullets take 9 × 0.2 = 1.8, which leaves about 0.2 of the armour.
    for (int hit = 0; hit < 9; ++hit)
        bullet_targets::hit(true, *w.body);
    EXPECT_FALSE(w.robot->kill) << "armour " << w.robot->armor;
    bullet_targets::hit(true, *w.body);
    EXPECT_TRUE(w.robot->kill);
}

TEST(Robot, ItsBonesCollapseAndEveryBodyAndTheBehaviourAreGoneLater) {
    WalkerRig rig;
    rig.base({0, 0, 170});
    Walker w = rig.walker();
    rig.seconds(3);
    engine::Object& root = w.robot->object();
    w.robot->Kill(5);
    int loose = 0;
    // Only direct children are looked at, so a body further down the skeleton would not be counted
    // here.
    for (engine::Transform* child : root.transform().children()) {
        if (child->object().get_component<engine::Rigidbody>()) {
            ++loose;
            EXPECT_TRUE(child->object().name().starts_with("Leg"));
        }
    }
    EXPECT_EQ(loose, 2) << "both legs are direct children with bodies of their own";
    // The agent goes at once and the animator is switched off, so neither the walk nor the gait
    // works against the falling bones.
    EXPECT_EQ(root.get_component<engine::NavAgent>(), nullptr);
    EXPECT_FALSE(w.animator->enabled());
    // The clean-up comes in two steps: 7.1 s after the kill the behaviour and the animator are
    // gone, and by 10.1 s the bodies are too, while the objects themselves remain.
    rig.seconds(7.1f);
    EXPECT_EQ(root.get_component<Robot>(), nullptr);
    EXPECT_EQ(root.get_component<engine::Animator>(), nullptr);
    rig.seconds(3);
    for (engine::Transform* child : root.transform().children())
        EXPECT_EQ(child->object().get_component<engine::Rigidbody>(), nullptr);
    EXPECT_FALSE(root.is_destroying()) << "the wreck stays";
}

TEST(Robot, WhenItsBaseIsGoneItChoosesAnotherAndWalksOn) {
    WalkerRig rig;
    engine::Object& first = rig.base({0, 0, 170});
    engine::Object& second = rig.base({150, 0, -150});
    Walker w = rig.walker();
    rig.seconds(5); // landed and past the walk's first 2 s
    ASSERT_TRUE(w.robot->target);
    // Either base may be chosen first, so the one to destroy is read from the robot and the other
    // is worked out from it.
    engine::Object& chosen = w.robot->target->object();
    engine::Object& other = &chosen == &first ? second : first;
    // From the frame's end on, chosen refers to a destroyed object, so the checks below use only
    // other.
    rig.world.destroy(chosen);
    rig.frames(5); // gone at the frame's end, idle, choose, then the new gait

    EXPECT_EQ(w.robot->target.get(), &other.transform());
    EXPECT_EQ(w.state(), "Step");
}

TEST(Robot, OneThatFallsPastTheLowestGroundLeavesTheCountWithoutPoints) {
    WalkerRig rig({.maxRobot = 2});
    NLO& nlo = rig.carrier();
    // With no ground under it the robot never lands, and only the limit on its fall can take it
    // out of the world.
    Walker w = rig.walker({500, 10, 500}); // beyond the ground's edge
    rig.frames(1);
    // The robot has a carrier with an allowance of 2, so a missing replacement cannot be put down
    // to a missing carrier.
    w.robot->nlo = nlo;
    rig.seconds(6);
    // The fall still counts as a kill, which keeps the tally of enemies right, but it earns the
    // player nothing.
    EXPECT_EQ(rig.controller->kills, 1);
    EXPECT_EQ(rig.controller->Score, 0);
    EXPECT_EQ(rig.live<Robot>(), 0) << "removed, and not replaced";
}

} // namespace
} // namespace game::testing
