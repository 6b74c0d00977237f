/*
 * Feeds a World chosen frame lengths and checks how its clock turns them into physics steps of
 * 0.02 s. A behaviour counts the steps it receives, and the parameterised cases compare that count
 * for equal spans of time cut into different frame rates. The clock tests then check that the time
 * scale and the cap on long frames change scaled time as expected.
 */
#include "engine/scene/World.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class StepCount : public Behaviour {
  public:
    int steps = 0;
    float step_delta = 0;
    void fixed_update() override {
        ++steps;
        // Read inside a fixed step, delta_time() gives the step length, 0.02, whatever the frame
        // time was.
        step_delta = delta_time();
    }
};

struct StepCase {
    float frame_time;
    int frames;
    int expected_steps;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.frames << " frames of " << c.frame_time << " s";
}

class PhysicsSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(PhysicsSteps, FixedStepsOf20msFromTheFrameTime) {
    World world;
    StepCount& counter = world.create_object("c").add_component<StepCount>();
    for (int i = 0; i < GetParam().frames; ++i)
        world.frame(GetParam().frame_time);
    EXPECT_EQ(counter.steps, GetParam().expected_steps);
    EXPECT_FLOAT_EQ(counter.step_delta, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, PhysicsSteps,
                         ::testing::Values(StepCase{0.02f, 50, 50},     // 50 fps: one a frame
                                           StepCase{1.0f / 60, 60, 50}, // 60 fps: some frames none
                                           StepCase{1.0f / 144, 144, 50}, // 144 fps
                                           StepCase{1.0f / 30, 30, 50},   // 30 fps: some frames two
                                           StepCase{0.1f, 1, 5},          // at most five a frame
                                           StepCase{2.0f, 1, 5}), // a frame counts at most 0.25 s
                         CaseName{});

TEST(Clock, TimeScaleScalesTimeAndStepsButNotUnscaledTime) {
    World world;
    StepCount& counter = world.create_object("c").add_component<StepCount>();
    world.clock().set_time_scale(0.5f);
    for (int i = 0; i < 10; ++i)
        world.frame(0.02f);
    // Ten frames of 0.02 s at half scale make 0.1 s of scaled time, which holds five steps.
    EXPECT_EQ(counter.steps, 5);
    EXPECT_NEAR(world.clock().time(), 0.1f, 1e-6f);
    EXPECT_NEAR(world.clock().unscaled_time(), 0.2f, 1e-6f);

    // At scale 0 the frame still runs and unscaled time goes on, but no scaled time builds up, so
    // the count stays at five.
    world.clock().set_time_scale(0);
    world.frame(0.02f);
    EXPECT_EQ(counter.steps, 5);
    EXPECT_EQ(world.clock().delta_time(), 0.0f);
    EXPECT_FLOAT_EQ(world.clock().unscaled_delta_time(), 0.02f);
}

TEST(Clock, DelayedFrameTimeIsCappedAtAQuarterSecond) {
    World world;
    world.frame(3.0f);
    EXPECT_FLOAT_EQ(world.clock().delta_time(), 0.25f);
    EXPECT_FLOAT_EQ(world.clock().time(), 0.25f);
}

} // namespace
