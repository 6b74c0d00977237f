// Manoeuvres, afterburner, landing gear and training prompts.

#include "AircraftRig.hpp"

#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

enum class Roll { Left, Right };

struct RollCase {
    const char* name;
    Roll roll;
    int lern_count_after;
    friend void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }
};

class Rolls : public ::testing::TestWithParam<RollCase> {};

// Controllability 0.5: 350 degrees a second through 720, about 2 s; the bank
// rate 4.5 during and 2 after; a push of 5 along the screen's side.
TEST_P(Rolls, TwoTurnsInAboutTwoSeconds) {
    const RollCase c = GetParam();
    AircraftRig rig(RigOptions().rated(0.5f));
    rig.frames(1);
    Aeroplan& a = *rig.plane;
    a.LernCount = 7;
    engine::Vec3 side = rig.rig->transform().right() * (c.roll == Roll::Left ? -1.0f : 1.0f);
    rig.body->set_velocity({0, 0, 0});
    engine::Sequence& handle = c.roll == Roll::Left ? a.manyovrAj : a.manyovrZax;
    handle = c.roll == Roll::Left ? a.ManyovrAj() : a.ManyovrZax();
    a.start_sequence(handle);
    EXPECT_TRUE(a.go);
    EXPECT_FLOAT_EQ(a.rollSpeed, 4.5f);
    EXPECT_FLOAT_EQ(rig.chase->speed, 2);
    EXPECT_TRUE(a.tever1->is_playing());
    rig.frames(10);
    // Eleven passes so far; each pass's push acts in the next physics step.
    EXPECT_NEAR(dot(rig.body->velocity(), side), 10 * 5 * 0.02f, 0.01);
    EXPECT_NEAR(std::fabs(a.zzz2), 11 * 7, 0.01);

    int frames = rig.frames_until([&] { return !a.go; }) + 10;
    EXPECT_NEAR(frames * 0.02f, 720.0f / 350, 0.03f);
    EXPECT_FLOAT_EQ(a.zzz2, 0);
    EXPECT_FLOAT_EQ(a.rollSpeed, 2);
    EXPECT_FLOAT_EQ(rig.chase->speed, 3);
    EXPECT_FALSE(a.tever1->is_playing());
    EXPECT_EQ(a.LernCount, c.lern_count_after);
}

INSTANTIATE_TEST_SUITE_P(Both, Rolls,
                         ::testing::Values(RollCase{"left", Roll::Left, 2},
                                           RollCase{"right", Roll::Right, 7}),
                         CaseName{});

// Controllability 0.5: a half roll for 1 s, then a half loop for 2 s, ending
// upright and heading back.
TEST(Manoeuvres, SplitSRollsForOneSecondAndPullsForTwo) {
    AircraftRig rig(RigOptions().rated(0.5f).held());
    rig.frames(1);
    Aeroplan& a = *rig.plane;
    engine::Transform& t = rig.aircraft->transform();
    a.start_sequence(a.PetliDown());
    EXPECT_TRUE(a.go);
    EXPECT_FLOAT_EQ(a.rollSpeed, 0);
    EXPECT_FLOAT_EQ(rig.chase->speed, 1);
    rig.frames(50);
    EXPECT_GT(dot(t.up(), engine::Vec3::down()), 0.999f); // inverted after the roll
    EXPECT_GT(dot(t.forward(), engine::Vec3::forward()), 0.999f);
    int frames = rig.frames_until([&] { return !a.go; });
    EXPECT_NEAR((50 + frames) * 0.02f, 3.0f, 0.05f);
    EXPECT_GT(dot(t.forward(), engine::Vec3::back()), 0.999f);
    EXPECT_GT(dot(t.up(), engine::Vec3::up()), 0.999f);
    EXPECT_FLOAT_EQ(a.rollSpeed, 2);
    EXPECT_FLOAT_EQ(rig.chase->speed, 3);
}

// petliSpeed 5.5: 55 degrees a second in the middle of the loop; it ends
// inverted, heading back, and clears `go` a second later.
TEST(Manoeuvres, UpwardLoopEndsInvertedHeadingBack) {
    AircraftRig rig(RigOptions().rated(0.5f).held());
    rig.frames(1);
    Aeroplan& a = *rig.plane;
    engine::Transform& t = rig.aircraft->transform();
    a.start_sequence(a.PetliUp());
    rig.frames(60);
    engine::Vec3 before = t.forward();
    rig.frames(1);
    EXPECT_NEAR(engine::angle(before, t.forward()), 55 * 0.02f, 0.01f);
    int frames = rig.frames_until([&] { return a.rollSpeed != 0; });
    ASSERT_GT(frames, 0);
    EXPECT_GT(dot(t.forward(), engine::Vec3::back()), 0.995f);
    EXPECT_GT(dot(t.up(), engine::Vec3::down()), 0.995f);
    EXPECT_TRUE(a.go);
    rig.seconds(1.02f);
    EXPECT_FALSE(a.go);
    EXPECT_EQ(a.LernCount, 3);
}

enum class Kind { Left, Right, SplitS };

struct RateCase {
    const char* name;
    float rating;
    Kind kind;
    float seconds;
    friend void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }
};

class LowControllability : public ::testing::TestWithParam<RateCase> {};

// Every rating above 0 keeps its own rates, however slow; 0 (bad data) takes
// the rates of 0.2 so the manoeuvre still ends.
TEST_P(LowControllability, ManoeuvresTakeTheirOwnTimeAndStillEnd) {
    const RateCase c = GetParam();
    AircraftRig rig(RigOptions().rated(c.rating).held());
    rig.frames(1);
    Aeroplan& a = *rig.plane;
    ASSERT_FLOAT_EQ(a.Controllability, c.rating);
    switch (c.kind) {
    case Kind::Left:
        a.start_sequence(a.ManyovrAj());
        break;
    case Kind::Right:
        a.start_sequence(a.ManyovrZax());
        break;
    case Kind::SplitS:
        a.start_sequence(a.PetliDown());
        break;
    }
    ASSERT_TRUE(a.go);
    int frames = rig.frames_until([&] { return !a.go; });
    ASSERT_GT(frames, 0) << "the manoeuvre never ended";
    EXPECT_NEAR(frames * 0.02f, c.seconds, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Ratings, LowControllability,
                         ::testing::Values(RateCase{"left0", 0, Kind::Left, 720 / 140.0f},
                                           RateCase{"right0", 0, Kind::Right, 720 / 140.0f},
                                           RateCase{"splitS0", 0, Kind::SplitS, 3 / 0.4f},
                                           RateCase{"left01", 0.1f, Kind::Left, 720 / 70.0f},
                                           RateCase{"splitS01", 0.1f, Kind::SplitS, 3 / 0.2f}),
                         CaseName{});

// Switched off mid-roll (a crash) and on again (a continue): free flight
// again, and a swipe starts a roll.
TEST(Manoeuvres, AContinueAfterACrashMidRollLeavesTheSwipesAlive) {
    AircraftRig rig(RigOptions().rated(0.5f));
    rig.frames(1);
    rig.full_speed();
    Aeroplan& a = *rig.plane;
    rig.script->tap(engine::Key::Left);
    rig.seconds(0.5f);
    ASSERT_TRUE(a.go);
    rig.aircraft->set_active(false);
    rig.seconds(1);
    rig.aircraft->set_active(true);
    EXPECT_FALSE(a.go);
    EXPECT_FLOAT_EQ(a.zzz2, 0);
    EXPECT_FLOAT_EQ(a.rollSpeed, 2);
    EXPECT_FLOAT_EQ(rig.chase->speed, 3);
    EXPECT_FALSE(a.tever1->is_playing());

    a.speed = a.maxSpeed;
    rig.script->finger_down(0, {640, 360});
    rig.frames(1);
    rig.script->finger_up(0, {0, 360});
    rig.frames(1);
    EXPECT_TRUE(a.go);
    EXPECT_TRUE(a.manyovrAj.running());
}

// f <- f + 0.028 (1.05 - f) from 0 first passes 1 on its 108th pass, at
// 1.00112; f <- f + 0.028 (-0.05 - f) from there first falls below 0 on its
// 108th pass too (with 0.03 it would take 100), and the frame after ends it.
TEST(Afterburner, RampsPastOneIn108FramesHoldsAndFallsBackIn108) {
    AircraftRig rig;
    rig.frames(1);
    Aeroplan& a = *rig.plane;
    a.Forsage(true);
    EXPECT_TRUE(a.forsageBool);
    EXPECT_FLOAT_EQ(rig.throttle->value(), 1);
    EXPECT_TRUE(a.FarsageParticle->is_playing());
    EXPECT_TRUE(a.ForsageAudio->is_playing());
    int passes = 1 + rig.frames_until([&] { return a._forsaje > 1; });
    EXPECT_EQ(passes, 108);
    EXPECT_GT(a.ForsageSpeed, 10);
    EXPECT_LT(a.ForsageSpeed, 10.05f);
    float held = a._forsaje;
    rig.frames(50);
    EXPECT_FLOAT_EQ(a._forsaje, held);

    a.Forsage(false);
    EXPECT_NEAR(held, 1.0011183f, 1e-6f);
    rig.frames(107);
    EXPECT_GT(a._forsaje, 0);
    rig.frames(1);
    EXPECT_LT(a._forsaje, 0);
    EXPECT_LT(a.ForsageSpeed, 0);
    rig.frames(1);
    EXPECT_EQ(a.ForsageSpeed, 0);
    EXPECT_FALSE(a.FarsageParticle->is_playing());
    EXPECT_FALSE(a.ForsageAudio->is_playing());
    EXPECT_FLOAT_EQ(rig.throttle->value(), 1);
}

// A request back during the ramp down: the old run ends without stopping the
// flame, the new one climbs from where the level was.
TEST(Afterburner, RequestBackDuringTheRampDownKeepsTheFlame) {
    AircraftRig rig;
    rig.frames(1);
    Aeroplan& a = *rig.plane;
    a.Forsage(true);
    rig.frames(150);
    a.Forsage(false);
    rig.frames(20);
    float level = a._forsaje;
    a.Forsage(true);
    EXPECT_GT(a._forsaje, level);
    rig.frames(2);
    EXPECT_TRUE(a.FarsageParticle->is_playing());
    EXPECT_GT(a.ForsageSpeed, 0);
}

struct GearCase {
    const char* name;
    float height;
    bool retracted;
    friend void PrintTo(const GearCase& c, std::ostream* os) { *os << c.name; }
};

class AutoGear : public ::testing::TestWithParam<GearCase> {};

TEST_P(AutoGear, TogglesOnceAboveAReadoutOf20) {
    AircraftRig rig(RigOptions().held());
    rig.frames(1);
    rig.aircraft->transform().set_position({0, GetParam().height, 0});
    rig.seconds(2.1f);
    EXPECT_EQ(rig.animator->get_bool("Shassy"), GetParam().retracted) << rig.height->text;
    EXPECT_EQ(rig.plane->autoshassy, GetParam().retracted);
    rig.seconds(3);
    EXPECT_EQ(rig.animator->get_bool("Shassy"), GetParam().retracted); // once only
}

INSTANTIATE_TEST_SUITE_P(Readout, AutoGear,
                         ::testing::Values(GearCase{"readout20", 2.05f, false},
                                           GearCase{"readout21", 2.15f, true}),
                         CaseName{});

TEST(Gear, ShassyTogglesTheAnimatorBool) {
    AircraftRig rig;
    rig.frames(1);
    rig.plane->Shassy();
    EXPECT_TRUE(rig.animator->get_bool("Shassy"));
    rig.plane->Shassy();
    EXPECT_FALSE(rig.animator->get_bool("Shassy"));
}

struct PromptCase {
    const char* name;
    int stage; // LernCount
    float height;
    bool shown;
    friend void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }
};

class TrainingPrompt : public ::testing::TestWithParam<PromptCase> {};

// Each stage's prompt shows only strictly above its height (40 for the roll,
// 45 for both loops), and only that stage's prompt; the next check comes 2 s
// after the first.
TEST_P(TrainingPrompt, ShowsOnlyItsOwnPromptAboveItsHeight) {
    const PromptCase& c = GetParam();
    AircraftRig rig(RigOptions().on_level(1).held());
    rig.frames(1);
    Aeroplan& a = *rig.plane;
    ASSERT_FALSE(a.LeftRightHand->active_self());
    a.LernCount = c.stage;
    rig.aircraft->transform().set_position({0, c.height, 0});
    rig.seconds(2.1f);
    const engine::Ref<engine::Object>* hands[] = {&a.LeftRightHand, &a.UppHand, &a.DownHand};
    for (int stage = 1; stage <= 3; ++stage)
        EXPECT_EQ((*hands[stage - 1])->active_self(), c.shown && stage == c.stage) << stage;
    EXPECT_FLOAT_EQ(rig.world.clock().time_scale(), c.shown ? 0.01f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Stages, TrainingPrompt,
                         ::testing::Values(PromptCase{"rollAt40", 1, 40, false},
                                           PromptCase{"rollAbove40", 1, 40.5f, true},
                                           PromptCase{"loopUpAt45", 2, 45, false},
                                           PromptCase{"loopUpAbove45", 2, 45.5f, true},
                                           PromptCase{"splitSAt45", 3, 45, false},
                                           PromptCase{"splitSAbove45", 3, 45.5f, true}),
                         CaseName{});

// Level 1 above 40: the roll prompt shows and the game slows to 1 %; tapping
// it restores the time, flies the roll and moves on to the loop stage.
TEST(Training, RollPromptSlowsTheGameUntilTapped) {
    AircraftRig rig(RigOptions().on_level(1).at({0, 41, 0}).held());
    rig.frames(1);
    Aeroplan& a = *rig.plane;
    ASSERT_TRUE(a.LeftRightHand);
    EXPECT_TRUE(a.LeftRightHand->active_self());
    EXPECT_FLOAT_EQ(rig.world.clock().time_scale(), 0.01f);

    a.LeftRightHand->get_component<engine::Button>()->on_click.invoke();
    EXPECT_FLOAT_EQ(rig.world.clock().time_scale(), 1);
    EXPECT_FALSE(a.LeftRightHand->active_self());
    EXPECT_EQ(a.LernCount, 0);
    EXPECT_TRUE(a.go);
    rig.frames_until([&] { return !a.go; });
    EXPECT_EQ(a.LernCount, 2);
    rig.seconds(2.1f);
    EXPECT_FALSE(a.UppHand->active_self()); // 41 is not above 45

    a.LernDown();
    EXPECT_FALSE(a.Learning);
    EXPECT_EQ(a.LernCount, 0);
    EXPECT_TRUE(a.go); // the split-S runs
}

} // namespace
} // namespace game::testing
