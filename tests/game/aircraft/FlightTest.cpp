// The flight model, one physics step at a time.

#include "AircraftRig.hpp"

#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// The expected values follow s / 5. xxx is that fraction held between 0 and 1, zzz the same but
// never under 0.3, and mass is what is missing from 1. At 2.5 this gives 0.5, 0.5 and 0.5; at
// standstill 0, 0.3 and 1.
struct SpeedCase {
    const char* name;
    float s;
    float xxx, zzz, mass, sink_velocity;
    friend void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }
};

class FlightAtSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(FlightAtSpeed, PitchTurnAndSinkScaleWithSpeed) {
    const SpeedCase c = GetParam();
    // Not held, unlike most rigs in these tests, because the sink has to act on the body.
    AircraftRig rig;
    rig.frames(1); // set-up
    rig.plane->speed = c.s;
    // Clears any fall gathered in the set-up frame, so the velocity read below comes from a single
    // step. With mass at 0.5 that is -5 * 0.5 * 0.02 = -0.05.
    rig.body->set_velocity({0, 0, 0});
    // Full stick both ways, so xxx and zzz show the bare speed factors.
    DataBase::vertical = 1;
    DataBase::horizontal = 1;
    rig.frames(1);
    EXPECT_FLOAT_EQ(rig.plane->xxx, c.xxx);
    EXPECT_FLOAT_EQ(rig.plane->zzz, c.zzz);
    EXPECT_FLOAT_EQ(rig.plane->mass, c.mass);
    // A force of -5 on a body of mass 1 over one 0.02 s step.
    EXPECT_NEAR(rig.body->velocity().y, c.sink_velocity, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FlightAtSpeed,
                         ::testing::Values(SpeedCase{"standstill", 0, 0, 0.3f, 1, -0.1f},
                                           SpeedCase{"half", 2.5f, 0.5f, 0.5f, 0.5f, -0.05f},
                                           SpeedCase{"five", 5, 1, 1, 0, 0},
                                           SpeedCase{"fast", 12, 1, 1, 0, 0}),
                         CaseName{});

// s is the speed before the step, speed and rate are the aircraft's speed and engineVelocity after
// it. A negative rate means that it is slowing towards the target.
struct SmoothingCase {
    const char* name;
    float s;
    float expected_time;
    float speed, rate; // after one step, worked out by hand from the smoothing's formula
    friend void PrintTo(const SmoothingCase& c, std::ostream* os) { *os << c.name; }
};

class SmoothingTime : public ::testing::TestWithParam<SmoothingCase> {};

// Throttle 0.5 of a top speed of 18 aims at 9: the short time (3.2 - 1.5)
// applies below 10, the long one from 10 up. The move along the nose uses the
// speed this step smoothed, not the one it began with.
TEST_P(SmoothingTime, ShortOnlyBelowOneUnitAboveTheTarget) {
    const SmoothingCase c = GetParam();
    AircraftRig rig(RigOptions().held());
    rig.frames(1);
    // The targets in the table rest on this top speed, which the default rating of 0.5 gives; stop
    // here if it ever changes.
    ASSERT_FLOAT_EQ(rig.plane->maxSpeed, 18);
    rig.throttle->set_value(0.5f);
    rig.plane->speed = c.s;
    // The smoothing carries this rate from step to step, so a value left from the set-up frame
    // would spoil the hand-worked numbers.
    rig.plane->engineVelocity = 0;
    float z = rig.aircraft->transform().position().z;
    rig.frames(1);
    EXPECT_FLOAT_EQ(rig.plane->smoothTimeEngine, c.expected_time);
    EXPECT_NEAR(rig.plane->speed, c.speed, 1e-5f);
    EXPECT_NEAR(rig.plane->engineVelocity, c.rate, 1e-5f);
    // The tolerance is fine enough to tell the two speeds apart: from standstill the smoothed
    // speed moves the aircraft 0.0023632 * 0.02, about 0.000047, where the old speed would move it
    // nowhere.
    EXPECT_NEAR(rig.aircraft->transform().position().z - z, c.speed * 0.02f, 1e-7f);
}

// The limit is one unit above the target of 9. At 9.99 the aircraft is already too fast but still
// uses the short time; at exactly 10 the long time of 5 takes over.
INSTANTIATE_TEST_SUITE_P(
    Boundary, SmoothingTime,
    ::testing::Values(SmoothingCase{"standstill", 0, 1.7f, 0.0023632f, 0.2433438f},
                      SmoothingCase{"below", 3, 1.7f, 3.0015755f, 0.1622292f},
                      SmoothingCase{"justUnderTen", 9.99f, 1.7f, 9.9897394f, -0.0267678f},
                      SmoothingCase{"ten", 10, 5, 9.9999695f, -0.0031745f},
                      SmoothingCase{"above", 12, 5, 11.9999084f, -0.0095235f}),
    CaseName{});

TEST(Flight, MovesAlongTheNoseBySpeedPlusAfterburner) {
    AircraftRig rig(RigOptions().held());
    rig.frames(1);
    rig.plane->maxSpeed = 10;
    rig.throttle->set_value(1);
    // Speed, top speed and full throttle agree, so the smoothing leaves 10 untouched and the step
    // covers (10 + 5) * 0.02 = 0.3.
    rig.plane->speed = 10;
    rig.plane->engineVelocity = 0;
    rig.plane->ForsageSpeed = 5;
    engine::Vec3 before = rig.aircraft->transform().position();
    rig.frames(1);
    EXPECT_NEAR(rig.aircraft->transform().position().z - before.z, 15 * 0.02f, 1e-5);
}

// move is the finger's travel in pixels, y counted upwards. The four flags say which of manyovrAj,
// manyovrZax, petliUp and petliDown must be running after the release.
struct SwipeCase {
    const char* name;
    engine::Vec2 move;
    float below_top; // speed = maxSpeed - below_top
    bool left, right, up, down;
    friend void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }
};

class Swipe : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(Swipe, ReleaseFarFromTheTrailingPointStartsManoeuvres) {
    const SwipeCase c = GetParam();
    AircraftRig rig;
    rig.frames(1);
    rig.throttle->set_value(1);
    engine::Vec2 start{640, 360};
    rig.script->finger_down(0, start);
    rig.frames(1);
    // The touch frame sets the point the release is measured from, so it must run before the
    // finger goes up.
    ASSERT_FLOAT_EQ(rig.plane->startPosX, 640);
    // Set after the touch frame, whose smoothing would otherwise have shifted it. With a top speed
    // of 18 the cases start at 17 or at 16.
    rig.plane->speed = rig.plane->maxSpeed - c.below_top;
    // The finger jumps and lifts with no frame in between, so the trailing point cannot follow and
    // the full move is measured.
    rig.script->finger_up(0, start + c.move);
    rig.frames(1);
    EXPECT_EQ(rig.plane->manyovrAj.running(), c.left);
    EXPECT_EQ(rig.plane->manyovrZax.running(), c.right);
    EXPECT_EQ(rig.plane->petliUp.running(), c.up);
    EXPECT_EQ(rig.plane->petliDown.running(), c.down);
}

// Both limits are strict: 500 pixels is not enough, 501 is, and a speed exactly two below the top
// is too slow. The axes are judged apart, so a diagonal move starts a roll and a loop together.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, Swipe,
    ::testing::Values(SwipeCase{"left500", {-500, 0}, 1, false, false, false, false},
                      SwipeCase{"left501", {-501, 0}, 1, true, false, false, false},
                      SwipeCase{"right501", {501, 0}, 1, false, true, false, false},
                      SwipeCase{"up501", {0, 501}, 1, false, false, true, false},
                      SwipeCase{"down501", {0, -501}, 1, false, false, false, true},
                      SwipeCase{"exactlyTwoBelowTop", {-501, 0}, 2, false, false, false, false},
                      SwipeCase{"upperLeft", {-600, 600}, 1, true, false, true, false}),
    CaseName{});

TEST(Flight, ReleaseDuringAManoeuvreStartsNothing) {
    AircraftRig rig;
    rig.frames(1);
    rig.throttle->set_value(1);
    rig.plane->speed = rig.plane->maxSpeed;
    rig.script->tap(engine::Key::Left);
    rig.frames(1);
    // Without this the test could pass for the wrong reason, with no manoeuvre running at all.
    ASSERT_TRUE(rig.plane->go);
    rig.script->finger_down(0, {640, 360});
    rig.frames(1);
    // A move of 640 pixels up, well past the 500 that would start a loop if the aircraft were
    // free.
    rig.script->finger_up(0, {640, 1000});
    rig.frames(1);
    EXPECT_FALSE(rig.plane->petliUp.running());
}

// Left and up start even while a manoeuvre runs; right and down do not.
TEST(Flight, ArrowKeysAndTheRunningManoeuvre) {
    AircraftRig rig;
    rig.frames(1);
    rig.throttle->set_value(1);
    rig.plane->speed = rig.plane->maxSpeed;
    rig.script->tap(engine::Key::Left);
    rig.frames(1);
    ASSERT_TRUE(rig.plane->go);
    // A copy of the handle, not of the manoeuvre: it still refers to the first run after manyovrAj
    // has been given a new one, so the test can see that run end.
    engine::Sequence first = rig.plane->manyovrAj;
    EXPECT_FLOAT_EQ(rig.plane->rollSpeed, 4.5f);

    // Both keys fall in one frame. A right roll would show in its handle, a loop in rollSpeed,
    // which a loop sets to 0.
    rig.script->tap(engine::Key::Right);
    rig.script->tap(engine::Key::Down);
    rig.frames(1);
    EXPECT_FALSE(rig.plane->manyovrZax.running());
    EXPECT_FLOAT_EQ(rig.plane->rollSpeed, 4.5f); // no loop zeroed it

    rig.script->tap(engine::Key::Left);
    rig.frames(1);
    // The second Left replaces the running manoeuvre: the handle differs, the old run has ended
    // and the new one is going.
    EXPECT_FALSE(rig.plane->manyovrAj == first);
    EXPECT_FALSE(first.running());
    EXPECT_TRUE(rig.plane->manyovrAj.running());

    rig.script->tap(engine::Key::Up);
    rig.frames(1);
    // rollSpeed is the evidence that the loop began, since a loop started by the key leaves
    // petliUp alone, unlike one started by a swipe.
    EXPECT_FLOAT_EQ(rig.plane->rollSpeed, 0);   // the loop holds the bank
    EXPECT_FALSE(rig.plane->petliUp.running()); // not stored
}

struct HeightCase {
    const char* name;
    float offset;
    const char* text;
    friend void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.name; }
};

class HeightReadout : public ::testing::TestWithParam<HeightCase> {};

TEST_P(HeightReadout, TenthsAboveTheStartRoundedDown) {
    AircraftRig rig;
    rig.frames(1);
    // The readout is relative to the start height; with that at 0 the offset set below is the
    // height itself.
    ASSERT_FLOAT_EQ(rig.plane->startHeight, 0);
    rig.aircraft->transform().set_position({0, GetParam().offset, 0});
    rig.frames(1);
    EXPECT_EQ(rig.height->text, GetParam().text);
}

// The case names count in tenths: 2.05 is 20.5 tenths and shows 20. The rounding goes down and not
// towards zero, so -0.09, which is -0.9 tenths, shows -1.
INSTANTIATE_TEST_SUITE_P(Rounding, HeightReadout,
                         ::testing::Values(HeightCase{"atStart", 0, "0"},
                                           HeightCase{"justBelow", -0.09f, "-1"},
                                           HeightCase{"twentyAndAHalf", 2.05f, "20"},
                                           HeightCase{"halfBelow", -0.5f, "-5"},
                                           HeightCase{"twentyOneAndAHalf", 2.15f, "21"}),
                         CaseName{});

struct PropellerCase {
    const char* name;
    float speed;
    bool disc;
    friend void PrintTo(const PropellerCase& c, std::ostream* os) { *os << c.name; }
};

class PropellerSwap : public ::testing::TestWithParam<PropellerCase> {};

TEST_P(PropellerSwap, DiscPictureOnlyAbove100) {
    const PropellerCase c = GetParam();
    AircraftRig rig(RigOptions().held());
    rig.frames(1);
    // A top speed equal to the speed holds it steady through the smoothing.
    rig.plane->maxSpeed = c.speed;
    // Needed along with the top speed: from any other value the smoothing would still be on its
    // way and the angle would not match.
    rig.plane->speed = c.speed;
    rig.plane->engineVelocity = 0;
    rig.throttle->set_value(1);
    engine::Quat before = rig.propeller->local_rotation();
    rig.frames(1);
    // The blades and the disc swap places: whenever one is drawn the other is not, with 100 itself
    // still on the side of the blades.
    EXPECT_EQ(rig.propeller->object().get_component<engine::MeshRenderer>()->enabled(), !c.disc);
    EXPECT_EQ(rig.propeller->child(0).object().active_self(), c.disc);
    // The angle per step is the speed in degrees, about the nose axis.
    EXPECT_NEAR(engine::angle(before, rig.propeller->local_rotation()), c.speed, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Swap, PropellerSwap,
                         ::testing::Values(PropellerCase{"at100", 100, false},
                                           PropellerCase{"above100", 100.5f, true},
                                           PropellerCase{"at50", 50, false}),
                         CaseName{});

TEST(Flight, ExhaustFadesFromBlackToRestColour) {
    AircraftRig rig(RigOptions().held());
    rig.frames(1);
    engine::Color rest{1, 0.5f, 0.25f, 1};
    // The aircraft remembers the material's own colour during set-up, before it darkens the
    // material, and fades back to it later.
    EXPECT_EQ(rig.plane->_color, rest);
    auto* flame = rig.plane->turboParticle[0].get();
    auto* glow = rig.plane->turboRenderer[0].get();
    // At standstill both the flame and the glow are black.
    EXPECT_EQ(flame->start_color, engine::Color::black());
    EXPECT_EQ(glow->material().color("_color"), engine::Color::black());

    // Exactly at the top speed and kept there, so the fade is complete and the colours can be
    // compared for equality.
    rig.plane->speed = rig.plane->maxSpeed;
    rig.plane->engineVelocity = 0;
    rig.throttle->set_value(1);
    rig.frames(1);
    EXPECT_EQ(flame->start_color, engine::Color::white());
    EXPECT_EQ(glow->material().color("_color"), rest);
}

TEST(Flight, SurfacesFollowTheRawStickAboutTheirOwnX) {
    AircraftRig rig(RigOptions().held());
    rig.frames(1);
    engine::Quat rest = engine::Quat::euler(0, 0, 10);
    DataBase::vertical = 0.5f;
    DataBase::horizontal = -1;
    rig.frames(1); // at standstill: the commands are scaled, the surfaces are not
    // Half stick of 20 degrees is 10, turned the negative way. Multiplying on the right of the
    // rest pose makes it a turn about the surface's own x axis.
    EXPECT_LT(engine::angle(rig.elevator->local_rotation(),
                            rest * engine::Quat::angle_axis(-10, {1, 0, 0})),
              0.01f);
    // Full stick to the negative side gives the whole 15 degrees, although at standstill the turn
    // command is cut to 0.3.
    EXPECT_LT(
        engine::angle(rig.aileron->local_rotation(), engine::Quat::angle_axis(-15, {1, 0, 0})),
        0.01f);
}

TEST(Flight, RollSpeedZeroFreezesTheBankButNotTheTurn) {
    AircraftRig rig(RigOptions().held());
    rig.frames(1);
    // A bank to start from, so a frozen roll can be told from one that was never there.
    rig.aircraft->transform().set_rotation(engine::Quat::euler(0, 0, 30));
    rig.plane->rollSpeed = 0;
    DataBase::horizontal = 1;
    rig.frames(10);
    engine::Vec3 e = rig.aircraft->transform().euler_angles();
    EXPECT_NEAR(e.z, 30, 0.01);
    // At that rate the heading changes by 1.2 degrees, so the bound leaves room while still ruling
    // out a frozen turn.
    EXPECT_GT(e.y, 0.5f); // 0.3 of 20 degrees a second for 0.2 s
}

} // namespace
} // namespace game::testing
