// Spinning markers and targets at every frame rate, the robot rig's foot
// sensors, and objects kept out of the early levels.

#include "GroundRig.hpp"

#include "engine/physics/BoxCollider.hpp"
#include "game/ground/FromLevel.hpp"
#include "game/ground/Point.hpp"
#include "game/ground/Pricel.hpp"
#include "game/ground/RobotRig.hpp"
#include "game/ground/Tunel.hpp"
#include "game/ground/Voter.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game::testing {
namespace {

struct SpinCase {
    const char* name;
    // Adds the component under test, so one test body serves several component types.
    std::function<void(engine::Object&)> add;
    engine::Vec3 axis;        // own axis it turns about
    float degrees_per_second; // at 50 fps a frame's amount times 50
    float fps;
    friend void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.name; }
};

class Spinning : public ::testing::TestWithParam<SpinCase> {};

// The turn per frame is its 50 fps amount, so every rate turns alike in a second.
TEST_P(Spinning, TurnsAtTheSameRateAtEveryFrameRate) {
    const SpinCase& c = GetParam();
    GroundRig rig;
    engine::Object& o = rig.world.create_object("Spinner");
    c.add(o);
    // Lets the component start before the first reading, so only the frames that follow are
    // measured.
    rig.frames(1);
    engine::Quat before = o.transform().rotation();
    // Whole frames are run, so 0.2 s at 144 fps becomes 29 frames, or 0.2014 s. At 100 degrees a
    // second that is about 0.14 degrees too far, well inside the tolerance; 30 and 60 fps fit
    // exactly.
    rig.seconds(0.2f, c.fps);
    // Taking the earlier rotation off on the left leaves the turn made since, expressed in the
    // object's own axes.
    engine::Quat turned = before.inverse() * o.transform().rotation();
    engine::Quat expected = engine::Quat::angle_axis(c.degrees_per_second * 0.2f, c.axis);
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between them, so 1e-5 allows an error of about half
    // a degree.
    EXPECT_NEAR(std::abs(engine::dot(turned, expected)), 1, 1e-5f);
}

void add_tunel(engine::Object& o) {
    o.add_component<Tunel>();
}
void add_pricel(engine::Object& o) {
    o.add_component<Pricel>();
}
void add_point(engine::Object& o) {
    o.add_component<Point>();
}

// Divided by 50 the rates give the turn of one frame at 50 fps: 1 degree, -2 degrees and 7
// degrees. Each component runs at two frame rates, so a fixed turn per frame would fail.
INSTANTIATE_TEST_SUITE_P(Rates, Spinning,
                         ::testing::Values(SpinCase{"tunel30", add_tunel, {0, 0, 1}, 50, 30},
                                           SpinCase{"tunel60", add_tunel, {0, 0, 1}, 50, 60},
                                           SpinCase{"pricel60", add_pricel, {0, 0, 1}, -100, 60},
                                           SpinCase{"pricel144", add_pricel, {0, 0, 1}, -100, 144},
                                           SpinCase{"point60", add_point, {0, 1, 0}, 350, 60},
                                           SpinCase{"point30", add_point, {0, 1, 0}, 350, 30}),
                         CaseName());

TEST(Spinning, APausedFrameTurnsNothing) {
    GroundRig rig;
    engine::Object& o = rig.world.create_object("Spinner");
    // Two spinners about different axes share the object, so a turn by either one changes the
    // rotation compared below.
    o.add_component<Pricel>();
    o.add_component<Point>();
    rig.frames(1);
    engine::Quat before = o.transform().rotation();
    // Frames go on running with a scale of 0, but no game time passes in them. The rotation must
    // then match exactly, without a tolerance.
    rig.world.clock().set_time_scale(0);
    rig.frames(5);
    EXPECT_EQ(o.transform().rotation(), before);
}

// --- Foot sensors ---

// Stands in for the robot test rig: records what its feet tell it.
struct RecordingRig : RobotRig {
    struct Step {
        engine::Vec3 position;
        std::string trigger;
    };
    std::vector<Step> steps;
    // Only stores the call, in order of arrival, so a test can check both how often the rig was
    // told and with what.
    void Getpos(engine::Vec3 position, const std::string& step) override {
        steps.push_back({position, step});
    }
};

struct FootCase {
    const char* tag;
    bool heard;
    friend void PrintTo(const FootCase& c, std::ostream* os) { *os << c.tag; }
};

class FootSensor : public ::testing::TestWithParam<FootCase> {};

TEST_P(FootSensor, TellsTheRigOnlyOfTheGround) {
    const FootCase& c = GetParam();
    GroundRig rig;
    auto& robot = rig.world.create_object("Robot rig").add_component<RecordingRig>();
    engine::Object& foot = rig.world.create_object("Left foot");
    // Away from the floor, which stays at the origin, so the reported position can be recognised
    // as the foot's.
    foot.transform().set_position({3, 0.5f, -2});
    auto& sensor = foot.add_component<Voter>();
    sensor.robot = robot;
    sensor.step = "Step";
    engine::Object& floor = rig.world.create_object("Floor");
    floor.set_tag(c.tag);
    // The trigger is called by hand and no frame is run, so the result depends on the tag alone
    // and not on physics finding a contact.
    sensor.on_trigger_enter(floor.add_component<engine::BoxCollider>());
    ASSERT_EQ(robot.steps.size(), c.heard ? 1u : 0u);
    // Without a step there is no first element to read.
    if (!c.heard) return;
    EXPECT_EQ(robot.steps[0].position, (engine::Vec3{3, 0.5f, -2}));
    EXPECT_EQ(robot.steps[0].trigger, "Step");
}

// The tag has to be exactly Ground; Terrain, close as it sounds, is ignored like an untagged
// object.
INSTANTIATE_TEST_SUITE_P(Tags, FootSensor,
                         ::testing::Values(FootCase{"Ground", true}, FootCase{"Terrain", false},
                                           FootCase{"Untagged", false}),
                         CaseName());

// --- Objects of the later levels ---

struct LevelCase {
    int level;
    bool present;
    friend void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level" << c.level; }
};

class FromLevelGate : public ::testing::TestWithParam<LevelCase> {};

TEST_P(FromLevelGate, KeepsItsTreeOutOfEarlierLevels) {
    const LevelCase& c = GetParam();
    // The rig's constructor stores the level in DataBase, so it is in place before the gate is
    // created.
    GroundRig rig(c.level);
    // Switched on once whole, as a scene load wakes its objects.
    engine::Object& group = rig.world.create_object("Defences");
    group.set_active(false);
    // The level is set and the child added while the group is still off, so the gate wakes with
    // its final value and a complete tree below it.
    group.add_component<FromLevel>().level = 8;
    engine::Object& target = rig.world.create_object("Spinner", &group.transform());
    target.add_component<Tunel>();
    group.set_active(true);
    rig.frames(2);
    EXPECT_EQ(group.active_self(), c.present);
    // The child registers as an enemy once it runs, so a count of 0 shows that it never started,
    // not merely that it is hidden now.
    EXPECT_EQ(rig.controller->maxEnemy, c.present ? 1 : 0);
}

// 7 and 8 lie on either side of the gate's own level of 8, which shows that the level itself is
// let in.
INSTANTIATE_TEST_SUITE_P(Levels, FromLevelGate,
                         ::testing::Values(LevelCase{7, false}, LevelCase{8, true},
                                           LevelCase{10, true}),
                         CaseName());

} // namespace
} // namespace game::testing
