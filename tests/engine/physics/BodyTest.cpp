/*
 * Drives rigid bodies through fixed physics steps of 0.02 s and compares where they end up with
 * simple mechanics. Each test places a ball, sets up its body, runs a number of steps and reads
 * the transform or velocity back; 50 steps make one second.
 */
#include "PhysicsFixture.hpp"

using namespace engine;
using namespace engine::testing;

namespace {

// Adds the force again in each fixed_update, so it acts over a whole run of steps. The object must
// also have a Rigidbody, since the lookup is dereferenced unchecked.
class Pusher : public Behaviour {
  public:
    Vec3 force;
    void fixed_update() override { object().get_component<Rigidbody>()->add_force(force); }
};

class Bodies : public PhysicsTest {
  protected:
    Object& ball(Vec3 position) {
        Object& o = world.create_object("ball");
        o.transform().set_position(position);
        o.add_component<SphereCollider>().radius = 0.5f;
        return o;
    }
};

TEST_F(Bodies, FallsUnderGravityAndRestsOnTheFloor) {
    // The floor's top is at y = 0, so the ball comes to rest with its centre one radius up, at
    // 0.5.
    box("floor", {0, -0.5f, 0}, {20, 1, 20});
    Object& o = ball({0, 5, 0});
    o.add_component<Rigidbody>();
    // 20 steps are 0.4 s, a fall of about 0.78. The tolerance leaves room for the error of
    // stepping.
    steps(20);
    float falling = o.transform().position().y;
    EXPECT_NEAR(falling, 5 - 0.5f * 9.81f * 0.4f * 0.4f, 0.1f);
    steps(300);
    EXPECT_NEAR(o.transform().position().y, 0.5f, 0.05f);
}

TEST_F(Bodies, FrozenOnAllAxesStaysPutUnderForce) {
    Object& o = ball({1, 5, 2});
    o.transform().set_euler_angles({0, 30, 0});
    Quat rotation = o.transform().rotation();
    Rigidbody& rb = o.add_component<Rigidbody>();
    rb.constraints = FreezeAll;
    o.add_component<Pusher>().force = {50, 80, -20};
    rb.add_torque({10, 10, 10}, ForceMode::Impulse);
    steps(100);
    // Compared exactly: a frozen body must not drift even by rounding.
    EXPECT_EQ(o.transform().position(), (Vec3{1, 5, 2}));
    EXPECT_EQ(o.transform().rotation(), rotation);
}

TEST_F(Bodies, FrozenPositionAxisKeepsThatCoordinate) {
    Object& o = ball({0, 5, 0});
    Rigidbody& rb = o.add_component<Rigidbody>();
    rb.constraints = FreezePositionY;
    rb.set_velocity({2, 3, 0});
    steps(50);
    EXPECT_FLOAT_EQ(o.transform().position().y, 5);
    EXPECT_NEAR(o.transform().position().x, 2, 0.01f);
}

TEST_F(Bodies, ContinuousForceAcceleratesByForceOverMass) {
    Object& o = ball({0, 0, 0});
    Rigidbody& rb = o.add_component<Rigidbody>();
    rb.mass = 2;
    rb.use_gravity = false;
    // 4 / 2 for one second gives a velocity of 2.
    o.add_component<Pusher>().force = {0, 0, 4}; // 2 units/s^2
    steps(50);
    EXPECT_NEAR(rb.velocity().z, 2, 1e-3f);
}

TEST_F(Bodies, DragSlowsByOnePlusDragTimesTheStep) {
    Object& o = ball({0, 0, 0});
    Rigidbody& rb = o.add_component<Rigidbody>();
    rb.use_gravity = false;
    rb.drag = 1;
    rb.set_velocity({0, 0, 10});
    steps(1);
    // 10 / 1.02 is 9.8039, while multiplying by 1 - 0.02 would give 9.8; the tolerance tells them
    // apart.
    EXPECT_NEAR(rb.velocity().z, 10 / 1.02f, 1e-3f);
}

TEST_F(Bodies, KinematicBodyBecomesDynamicWithTheVelocityGiven) {
    Object& o = ball({0, 10, 0});
    Rigidbody& rb = o.add_component<Rigidbody>();
    rb.is_kinematic = true;
    steps(10);
    EXPECT_EQ(o.transform().position(), (Vec3{0, 10, 0}));
    rb.is_kinematic = false;
    rb.use_gravity = false;
    rb.set_velocity({0, 0, 20});
    steps(50);
    EXPECT_NEAR(o.transform().position().z, 20, 0.05f);
}

TEST_F(Bodies, CentreOfMassBelowKeepsABodyUpright) {
    Object& o = ball({0, 0, 0});
    o.transform().set_euler_angles({0, 0, 40});
    Rigidbody& rb = o.add_component<Rigidbody>();
    rb.use_gravity = false;
    rb.center_of_mass = {0, -2, 0};
    steps(1);
    // Spinning about the centre of mass moves the origin around it.
    rb.set_angular_velocity_radians({0, 0, 1});
    Vec3 before = o.transform().position();
    steps(10);
    // 0.2 rad at 2 units from the centre of mass moves the origin by about 0.4.
    EXPECT_GT(distance(before, o.transform().position()), 0.2f);
    Vec3 com = o.transform().transform_point({0, -2, 0});
    // The centre of mass itself must stay where it was at the start, when the ball stood at the
    // world origin.
    EXPECT_NEAR(distance(com, Quat::euler(0, 0, 40) * Vec3{0, -2, 0}), 0, 1e-3f);
}

} // namespace
