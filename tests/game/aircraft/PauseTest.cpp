// A paused frame (time scale 0) moves nothing, and nothing done during a pause
// reaches the flight once time runs again.

#include "AircraftRig.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

void pause_for(AircraftRig& rig, int frames) {
    rig.world.clock().set_time_scale(0);
    rig.frames(frames);
    rig.world.clock().set_time_scale(1);
}

// The sideways speed a Left-arrow roll leaves, with a pause of `paused` frames
// half a second into it.
float sideways_speed_after_roll(int paused) {
    AircraftRig rig(RigOptions().rated(0.5f));
    rig.frames(1);
    rig.full_speed();
    rig.script->tap(engine::Key::Left);
    rig.seconds(0.5f);
    pause_for(rig, paused);
    rig.seconds(3);
    return rig.body->velocity().length();
}

TEST(Pause, ARollsPushesDoNotPileUpDuringAPause) {
    float unpaused = sideways_speed_after_roll(0);
    ASSERT_GT(unpaused, 5);
    EXPECT_NEAR(sideways_speed_after_roll(300), unpaused, 0.01f * unpaused);
}

TEST(Pause, TheAfterburnerDoesNotRampDuringAPause) {
    AircraftRig rig;
    rig.frames(1);
    rig.full_speed();
    rig.plane->Forsage(true);
    rig.frames(20);
    float level = rig.plane->_forsaje;
    pause_for(rig, 300);
    EXPECT_FLOAT_EQ(rig.plane->_forsaje, level);
    EXPECT_FLOAT_EQ(rig.plane->ForsageSpeed, 10 * level);
}

struct DragCase {
    const char* name;
    bool down_before_pause; // else the finger goes down on the paused screen
    bool up_during_pause;   // else it lifts after the pause
    friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
};

class DragOnThePausedScreen : public ::testing::TestWithParam<DragCase> {};

// A flick far enough to roll and loop, made (in part) while paused, starts
// nothing once time runs again.
TEST_P(DragOnThePausedScreen, StartsNoManoeuvreAfterThePause) {
    const DragCase c = GetParam();
    AircraftRig rig;
    rig.frames(1);
    rig.full_speed();
    engine::Vec2 start{640, 360};
    engine::Vec2 end{-400, 1400};
    if (c.down_before_pause) {
        rig.script->finger_down(0, start);
        rig.frames(1);
    }
    rig.world.clock().set_time_scale(0);
    if (!c.down_before_pause) {
        rig.script->finger_down(0, start);
        rig.frames(1);
    }
    rig.script->finger_move(0, end);
    rig.frames(1);
    if (c.up_during_pause) {
        rig.script->finger_up(0, end);
        rig.frames(1);
    }
    rig.frames(10);
    rig.world.clock().set_time_scale(1);
    if (!c.up_during_pause) rig.script->finger_up(0, end);
    rig.frames(10);
    EXPECT_FALSE(rig.plane->go);
    EXPECT_FALSE(rig.plane->manyovrAj.running());
    EXPECT_FALSE(rig.plane->petliUp.running());
}

INSTANTIATE_TEST_SUITE_P(Drags, DragOnThePausedScreen,
                         ::testing::Values(DragCase{"whollyPaused", false, true},
                                           DragCase{"liftedAfter", false, false},
                                           DragCase{"begunBefore", true, true},
                                           DragCase{"heldThrough", true, false}),
                         CaseName{});

} // namespace
} // namespace game::testing
