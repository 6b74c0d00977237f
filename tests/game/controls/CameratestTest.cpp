// The chase camera: closing on the follow point and turning toward the aircraft.

#include "game/controls/Cameratest.hpp"

#include "engine/math/Quat.hpp"
#include "engine/scene/World.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

struct ChaseRig {
    engine::World world;
    engine::Object& plane = world.create_object("Plane");
    engine::Object& rig = world.create_object("Rig");
    Cameratest& chase = rig.add_component<Cameratest>();

    explicit ChaseRig(engine::Vec3 rig_at = {0, 0, -12.5f}) {
        plane.set_tag("Player");
        rig.transform().set_position(rig_at);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(0.02f);
    }
    float gap() const {
        return engine::distance(rig.transform().position(), chase.distanceObj->position());
    }
};

TEST(Cameratest, HangsTheFollowPointBehindThePlayer) {
    ChaseRig r;
    r.frames(1);
    ASSERT_TRUE(r.chase.target);
    EXPECT_EQ(r.chase.target.get(), &r.plane.transform());
    ASSERT_TRUE(r.chase.distanceObj);
    EXPECT_EQ(r.chase.distanceObj->parent(), &r.plane.transform());
    EXPECT_EQ(r.chase.distanceObj->local_position(), (engine::Vec3{0, 0, -2.5f}));
}

struct CloseCase {
    float speed;
    float fraction_left; // of the gap, after one step
    friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << "speed " << c.speed; }
};

class CameratestClosing : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CameratestClosing, ClosesAFixedFractionOfTheGapPerStep) {
    ChaseRig r;
    r.frames(1); // start; the first step ran before it
    r.chase.speed = GetParam().speed;
    float before = r.gap();
    r.frames(1);
    EXPECT_NEAR(r.gap(), before * GetParam().fraction_left, 1e-4f);
}

// 5 (free flight) closes 10 %, 1 (a loop) 2 %, a rate times the step above 1 lands on the point.
INSTANTIATE_TEST_SUITE_P(Rates, CameratestClosing,
                         ::testing::Values(CloseCase{5, 0.9f}, CloseCase{1, 0.98f},
                                           CloseCase{100, 0}),
                         CaseName{});

TEST(Cameratest, LooksFromBeforeTheMoveAndNeverRolls) {
    ChaseRig r({5, 3, -10});
    r.plane.transform().set_rotation(engine::Quat::euler(0, 0, 90)); // banked hard
    r.frames(1);
    r.chase.rotationSpeed = 100; // lands on the look rotation each step
    engine::Vec3 from = r.rig.transform().position();
    r.frames(1);
    engine::Quat look = engine::Quat::look_rotation(r.plane.transform().position() - from);
    EXPECT_LT(engine::angle(r.rig.transform().rotation(), look), 0.01f);
    EXPECT_NEAR(r.rig.transform().right().y, 0, 1e-5f);
}

// Moves the plane along +X every step, as the aircraft's flight does.
class Flight : public engine::Behaviour {
  public:
    void fixed_update() override { transform().translate({1, 0, 0}, engine::Space::World); }
};

TEST(Cameratest, StepsBeforeTheAircraftMadeBeforeIt) {
    engine::World world;
    engine::Object& plane = world.create_object("Plane");
    plane.set_tag("Player");
    plane.add_component<Flight>(); // made first: creation order alone would step it first
    engine::Object& rig = world.create_object("Rig");
    rig.transform().set_position({0, 0, -10});
    Cameratest& chase = rig.add_component<Cameratest>();
    world.frame(0.02f);
    chase.rotationSpeed = 100; // lands on the look rotation each step
    engine::Vec3 plane_before = plane.transform().position();
    engine::Vec3 from = rig.transform().position();
    world.frame(0.02f);
    engine::Quat look = engine::Quat::look_rotation(plane_before - from);
    EXPECT_LT(engine::angle(rig.transform().rotation(), look), 0.01f)
        << "looks at where the plane was before this step";
}

TEST(Cameratest, SwitchedOffItLeavesTheRigWhereItIs) {
    ChaseRig r;
    r.frames(1);
    r.chase.set_enabled(false);
    engine::Vec3 at = r.rig.transform().position();
    r.frames(5);
    EXPECT_EQ(r.rig.transform().position(), at);
}

TEST(Cameratest, WithoutAPlayerTheRigStaysPut) {
    engine::World world;
    engine::Object& rig = world.create_object("Rig");
    rig.transform().set_position({1, 2, 3});
    rig.add_component<Cameratest>();
    for (int i = 0; i < 3; ++i)
        world.frame(0.02f);
    EXPECT_EQ(rig.transform().position(), (engine::Vec3{1, 2, 3}));
}

} // namespace
} // namespace game
