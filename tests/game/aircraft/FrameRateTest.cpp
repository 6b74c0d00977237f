// The same scripted flight at 30, 50, 60, 144 and 240 frames a second: the
// game must end in the same state whatever the screen's rate.

#include "AircraftRig.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace game::testing {
namespace {

constexpr float rates[] = {30, 50, 60, 144, 240};

enum class Action { LeftArrow, UpArrow, DownArrow, Afterburner };

struct FlightCase {
    const char* name;
    Action action;
    // Of the distance flown. A loop ends on a frame, so its last pitch is known
    // to a frame's turn: 0.9 degrees at 30 fps, which the flight after it carries.
    float position_tolerance;
    friend void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }
};

struct EndState {
    float flown; // the length of the path
    engine::Vec3 position;
    engine::Vec3 forward;
    engine::Vec3 velocity;      // the rigid body's: the rolls' pushes
    float afterburner_crossing; // game seconds from the request until the level passes 1
};

// Rating 0.5 at top speed; the action at once, then six seconds of game time.
EndState fly(Action action, float fps) {
    AircraftRig rig(RigOptions().rated(0.5f).at_fps(fps));
    rig.frames(1);
    rig.full_speed(); // the set-up frame may have sunk it, at standstill
    Aeroplan& a = *rig.plane;
    EndState end{};
    end.afterburner_crossing = -1;
    switch (action) {
    case Action::LeftArrow:
        rig.script->tap(engine::Key::Left);
        break;
    case Action::UpArrow:
        rig.script->tap(engine::Key::Up);
        break;
    case Action::DownArrow:
        rig.script->tap(engine::Key::Down);
        break;
    case Action::Afterburner:
        a.Forsage(true);
        break;
    }
    const engine::Clock& clock = rig.world.clock();
    double requested = clock.time_precise();
    engine::Transform& t = rig.aircraft->transform();
    while (clock.time_precise() - requested < 6) {
        engine::Vec3 before = t.position();
        rig.frames(1);
        end.flown += engine::distance(before, t.position());
        if (end.afterburner_crossing < 0 && a._forsaje > 1)
            end.afterburner_crossing = static_cast<float>(clock.time_precise() - requested);
    }
    end.position = t.position();
    end.forward = t.forward();
    end.velocity = rig.body->velocity();
    return end;
}

class SameFlightAtEveryRate : public ::testing::TestWithParam<FlightCase> {};

TEST_P(SameFlightAtEveryRate, EndsInTheSameState) {
    const FlightCase c = GetParam();
    EndState reference = fly(c.action, 50);
    float flown = reference.flown;
    ASSERT_GT(flown, 100);
    for (float fps : rates) {
        EndState end = fly(c.action, fps);
        SCOPED_TRACE(std::to_string(static_cast<int>(fps)) + " fps");
        EXPECT_LT(engine::distance(end.position, reference.position), c.position_tolerance * flown);
        EXPECT_LT(engine::angle(end.forward, reference.forward), 2.0f);
        EXPECT_LT(engine::distance(end.velocity, reference.velocity),
                  0.02f * reference.velocity.length() + 0.01f);
        EXPECT_NEAR(end.afterburner_crossing, reference.afterburner_crossing, 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(Manoeuvres, SameFlightAtEveryRate,
                         ::testing::Values(FlightCase{"roll", Action::LeftArrow, 0.01f},
                                           FlightCase{"loop", Action::UpArrow, 0.015f},
                                           FlightCase{"splitS", Action::DownArrow, 0.015f},
                                           FlightCase{"afterburner", Action::Afterburner, 0.01f}),
                         CaseName{});

// A finger put down at the screen's centre and drawn `length` pixels to the
// left in `duration` seconds of game time, one position a frame, then lifted
// where it stopped. Whether the release started the roll to the left.
bool swipe_starts_roll(float fps, float length, float duration) {
    AircraftRig rig(RigOptions().rated(0.5f).at_fps(fps).held());
    rig.frames(1);
    rig.full_speed();
    engine::Vec2 start{640, 360};
    rig.script->finger_down(0, start);
    rig.frames(1);
    float dt = rig.options.frame_time;
    int moves = static_cast<int>(std::ceil(duration / dt - 1e-3f));
    for (int k = 1; k <= moves; ++k) {
        float done = std::fmin(static_cast<float>(k) * dt / duration, 1);
        rig.script->finger_move(0, start - engine::Vec2{length * done, 0});
        rig.frames(1);
    }
    rig.script->finger_up(0, start - engine::Vec2{length, 0});
    rig.seconds(0.1f);
    return rig.plane->manyovrAj.running();
}

struct SwipeCase {
    const char* name;
    float length;   // pixels
    float duration; // seconds
    bool starts;
    friend void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }
};

class SameSwipeAtEveryRate : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(SameSwipeAtEveryRate, StartsTheRollAtEveryRateOrAtNone) {
    const SwipeCase c = GetParam();
    for (float fps : rates) {
        EXPECT_EQ(swipe_starts_roll(fps, c.length, c.duration), c.starts)
            << static_cast<int>(fps) << " fps";
    }
}

INSTANTIATE_TEST_SUITE_P(Swipes, SameSwipeAtEveryRate,
                         ::testing::Values(SwipeCase{"quickFlick", 900, 0.1f, true},
                                           SwipeCase{"slowDrag", 1800, 1, false},
                                           SwipeCase{"longDrag", 3500, 1, true}),
                         CaseName{});

} // namespace
} // namespace game::testing
