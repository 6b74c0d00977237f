/*
 * Tests the touch joystick from finger to axis: a press or drag places the knob, the knob's offset
 * from the centre divided by 50 becomes the axes, and a release lets it glide home. The fixture
 * runs the first frame, so a test starts with set-up done and adds scripted touches, running a
 * frame after each. Glide and press animation advance with the frames, so the tests count frames
 * at 60 a second. The last group builds its own rig, as it needs the first frame to find parts
 * missing.
 */
#include "ControlsRig.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/Canvas.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vec2;
using engine::Vec3;
using game::DataBase;
using game::Joystick;
using game::testing::ControlsRig;

namespace {

struct JoystickRig : ::testing::Test {
    ControlsRig rig;
    Joystick& joystick = rig.make_joystick();
    Vec2 centre;

    void SetUp() override {
        rig.frame(); // layout, then the joystick's first frame
        // Read after the frame, since the layout has placed the pad by then.
        Vec3 c = joystick.CenterReference->transform().position();
        centre = {c.x, c.y};
    }

    Vec3 knob() const { return joystick.StickRect->transform().position(); }
    Vec2 knob_offset() const { return Vec2{knob().x, knob().y} - centre; }
    // The press scale has three equal parts, so x speaks for all of them.
    float scale() const { return joystick.StickRect->transform().local_scale().x; }
};

TEST_F(JoystickRig, FirstFrameTakesTheCentreAndCanvas) {
    EXPECT_EQ(centre, (Vec2{250, 250}));
    EXPECT_EQ(joystick.DeathArea, (Vec3{250, 250, 0}));
    // The distance from the origin to the centre, about 353.55, kept from set-up. The travel
    // radius is later widened by how far the centre has moved from it.
    EXPECT_FLOAT_EQ(joystick.diff, (Vec3{250, 250, 0}).length());
    EXPECT_EQ(joystick.m_Canvas.get(), rig.canvas.get_component<engine::Canvas>());
    EXPECT_EQ(joystick.PressScaleVector, (Vec3{1.5f, 1.5f, 1.5f}));
    EXPECT_FLOAT_EQ(joystick.radio(), 50);
    EXPECT_EQ(joystick.lastId, -2);
}

struct DragCase {
    Vec2 finger; // from the centre
    Vec2 knob;   // from the centre
    float horizontal, vertical;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << "finger at " << c.finger;
}

struct JoystickDrag : JoystickRig, ::testing::WithParamInterface<DragCase> {};

// Inside the circle the knob sits under the finger, and 25 / 50 gives 0.5. Outside, the offset is
// shortened to length 50 with its direction kept: {60, -80} is 100 long, becomes {30, -40} and
// gives 0.6 and -0.8.
TEST_P(JoystickDrag, KnobFollowsTheFingerInsideItsCircleAndWritesTheAxes) {
    const DragCase& c = GetParam();
    rig.script->finger_down(3, centre);
    rig.frame();
    rig.script->finger_move(3, centre + c.finger);
    rig.frame();
    EXPECT_NEAR(knob_offset().x, c.knob.x, 1e-4f);
    EXPECT_NEAR(knob_offset().y, c.knob.y, 1e-4f);
    EXPECT_NEAR(DataBase::horizontal, c.horizontal, 1e-6f);
    EXPECT_NEAR(DataBase::vertical, c.vertical, 1e-6f);
    EXPECT_FALSE(joystick.isFree);
}

INSTANTIATE_TEST_SUITE_P(
    Joystick, JoystickDrag,
    ::testing::Values(DragCase{{25, 0}, {25, 0}, 0.5f, 0}, DragCase{{0, -40}, {0, -40}, 0, -0.8f},
                      DragCase{{-10, 20}, {-10, 20}, -0.2f, 0.4f},
                      DragCase{{80, 0}, {50, 0}, 1, 0},            // beyond: onto the circle
                      DragCase{{60, -80}, {30, -40}, 0.6f, -0.8f}, // beyond, diagonal
                      DragCase{{50, 0}, {50, 0}, 1, 0},            // exactly on it
                      DragCase{{0, 0}, {0, 0}, 0, 0}),
    CaseName{});

TEST_F(JoystickRig, PressItselfPlacesTheKnobAndTheAxesReadItThatFrame) {
    rig.script->finger_down(0, centre + Vec2{-25, 10});
    rig.frame();
    EXPECT_EQ(joystick.lastId, 0);
    // A single frame is enough: the press places the knob before the axes are read, so -25 / 50
    // and 10 / 50 show at once.
    EXPECT_FLOAT_EQ(DataBase::horizontal, -0.5f);
    EXPECT_FLOAT_EQ(DataBase::vertical, 0.2f);
}

struct GlideCase {
    const char* name;
    float SmoothTime;
    // For SmoothTime 0.5 the smooth time is 0.5 s and k is 4 / 60 = 0.0667, so the step leaves 40
    // * 1.06667 / 1.06887 = 39.9176.
    float first_step; // knob offset after the first glide frame, from 40, worked out by hand
    friend void PrintTo(const GlideCase& c, std::ostream* os) { *os << c.name; }
};

struct JoystickGlide : JoystickRig, ::testing::WithParamInterface<GlideCase> {};

TEST_P(JoystickGlide, ReleasedKnobGlidesBackThenSnapsOntoTheCentre) {
    // Changed after set-up, yet it still counts, because the glide starts only at the release.
    joystick.SmoothTime = GetParam().SmoothTime;
    rig.script->finger_down(0, centre + Vec2{40, 0});
    rig.frame();
    rig.script->finger_up(0, centre + Vec2{40, 0});
    rig.frame();
    // The axes read the knob before this frame's move.
    EXPECT_FLOAT_EQ(DataBase::horizontal, 0.8f);
    EXPECT_TRUE(joystick.isFree);
    EXPECT_NEAR(knob_offset().x, GetParam().first_step, 1e-3f);

    float last = knob_offset().x;
    int frames = 0;
    // The limit of ten seconds turns a knob that never settles into a failed assertion instead of
    // an endless loop.
    while (joystick.isFree && frames < 600) {
        rig.frame();
        ++frames;
        EXPECT_LE(knob_offset().x, last); // never swings past
        EXPECT_GE(knob_offset().x, 0);
        last = knob_offset().x;
    }
    ASSERT_FALSE(joystick.isFree);
    EXPECT_EQ(knob(), joystick.DeathArea); // snapped exactly
    // The snap frame read the knob where the frame before left it, 0.1 or more away.
    EXPECT_GE(DataBase::horizontal * 50, 0.1f * 0.999f);
    // This frame is the first to read the knob on the centre itself, which is why the axes can be
    // compared with exactly 0.
    rig.frame();
    EXPECT_EQ(DataBase::horizontal, 0);
    EXPECT_EQ(DataBase::vertical, 0);
}

// The glide's smooth time is 1 - SmoothTime (0.5, 0.2 and 0.9); one 1/60 s
// step from 40 at rest: omega = 2 / T, k = omega / 60,
// offset = 40 (1 - k) / (1 + k + 0.48 k^2 + 0.235 k^3).
INSTANTIATE_TEST_SUITE_P(Joystick, JoystickGlide,
                         ::testing::Values(GlideCase{"default", 0.5f, 39.917557f},
                                           GlideCase{"quick", 0.8f, 39.511593f},
                                           GlideCase{"slow", 0.1f, 39.974167f}),
                         CaseName{});

struct ReleaseCase {
    const char* name;
    float offset; // from the centre when the finger lifts
    bool snapped; // after the release frame's glide step
    friend void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }
};

struct JoystickNearCentre : JoystickRig, ::testing::WithParamInterface<ReleaseCase> {};

// One glide step from rest moves the knob by well under 1 %: it snaps only
// when that step ends within 0.1 of the centre.
TEST_P(JoystickNearCentre, SnapsOnlyWithinATenthOfTheCentre) {
    const ReleaseCase& c = GetParam();
    rig.script->finger_down(0, centre + Vec2{c.offset, 0});
    rig.frame();
    rig.script->finger_up(0, centre + Vec2{c.offset, 0});
    rig.frame();
    EXPECT_EQ(joystick.isFree, !c.snapped);
    // Exact equality is meant: the snap puts the knob on the centre itself, whereas a glide step
    // merely comes near it.
    EXPECT_EQ(knob() == joystick.DeathArea, c.snapped);
}

// With SmoothTime 0.5 one step keeps about 99.8 % of the offset. From 0.1 that leaves 0.0998,
// which snaps; from 0.12 it leaves 0.1198, which is still outside.
INSTANTIATE_TEST_SUITE_P(Joystick, JoystickNearCentre,
                         ::testing::Values(ReleaseCase{"atATenth", 0.1f, true},
                                           ReleaseCase{"justOutside", 0.12f, false},
                                           ReleaseCase{"threeTenths", 0.3f, false},
                                           ReleaseCase{"almostHalf", 0.49f, false}),
                         CaseName{});

TEST_F(JoystickRig, SecondFingerIsIgnoredButItsReleaseFreesTheKnob) {
    rig.script->finger_down(4, centre + Vec2{20, 0});
    rig.frame();
    // The press lands on the pad, but finger 4 holds the knob, so neither lastId nor the knob
    // changes.
    rig.script->finger_down(9, centre + Vec2{-30, 10});
    rig.frame();
    EXPECT_EQ(joystick.lastId, 4);
    EXPECT_NEAR(knob_offset().x, 20, 1e-4f);
    rig.script->finger_move(9, centre + Vec2{-40, -40});
    rig.frame();
    EXPECT_NEAR(knob_offset().x, 20, 1e-4f);
    EXPECT_NEAR(knob_offset().y, 0, 1e-4f);

    // Lifting a finger that does not hold the knob still sets isFree, while lastId stays 4. The
    // holder is not forgotten, which lets it take the knob back below.
    rig.script->finger_up(9, centre + Vec2{-40, -40});
    rig.frame();
    EXPECT_TRUE(joystick.isFree);
    EXPECT_EQ(joystick.lastId, 4);
    rig.frame();
    EXPECT_LT(knob_offset().x, 20); // gliding home though finger 4 still holds it

    // A move by the remembered finger counts as a drag: it ends the glide and puts the knob under
    // the finger again.
    rig.script->finger_move(4, centre + Vec2{10, 10});
    rig.frame();
    EXPECT_FALSE(joystick.isFree);
    EXPECT_NEAR(knob_offset().x, 10, 1e-4f);
    EXPECT_NEAR(knob_offset().y, 10, 1e-4f);
}

TEST_F(JoystickRig, HoldingFingerIsFoundByItsIdNotItsPlaceInTheTouchList) {
    rig.script->finger_down(7, {1100, 600}); // elsewhere on the screen, first in the list
    rig.frame();
    rig.script->finger_down(5, centre + Vec2{15, -5});
    rig.frame();
    EXPECT_EQ(joystick.lastId, 5);
    // GetTouchID gives a position in the touch list, not a finger id. Finger 5 stands second
    // behind finger 7, so it is 1 here and becomes 0 once finger 7 has gone.
    EXPECT_EQ(joystick.GetTouchID(), 1);
    EXPECT_NEAR(knob_offset().x, 15, 1e-4f);
    EXPECT_NEAR(knob_offset().y, -5, 1e-4f);

    rig.script->finger_up(7, {1100, 600});
    rig.frame();
    rig.frame(); // the lifted finger has left the list
    rig.script->finger_move(5, centre + Vec2{-20, 30});
    rig.frame();
    EXPECT_EQ(joystick.GetTouchID(), 0);
    EXPECT_NEAR(knob_offset().x, -20, 1e-4f);
    EXPECT_NEAR(knob_offset().y, 30, 1e-4f);

    rig.script->finger_up(5, centre + Vec2{-20, 30});
    rig.frame();
    // Releasing the holding finger clears the id to -2, which matches no touch, and the lookup
    // answers -1.
    EXPECT_EQ(joystick.lastId, -2);
    EXPECT_EQ(joystick.GetTouchID(), -1);
}

TEST_F(JoystickRig, PressGrowsTheKnobAndReleaseShrinksItFromWhereItGot) {
    rig.script->finger_down(0, centre);
    rig.frame();
    EXPECT_EQ(scale(), 1); // the first pass has t = 0
    // Half a second on, the knob is part of the way from 1 to 1.5, so the release below interrupts
    // the growth.
    rig.frames(30);
    float half_way = scale();
    EXPECT_GT(half_way, 1.2f);
    EXPECT_LT(half_way, 1.5f);

    rig.script->finger_up(0, centre);
    rig.frame();
    EXPECT_FLOAT_EQ(scale(), half_way); // the shrink's first pass leaves it too
    rig.frame();
    EXPECT_LT(scale(), half_way);
    // With the two frames before, this is more than 1.3 s, longer than the animation's one second.
    rig.frames(80);
    float settled = scale();
    EXPECT_GE(settled, 1);
    EXPECT_LT(settled, 1.01f);
    rig.frames(10);
    EXPECT_EQ(scale(), settled); // ended after Duration, not forced onto 1
}

TEST_F(JoystickRig, PressAnimationEndsAfterItsDuration) {
    rig.script->finger_down(0, centre);
    rig.frames(61); // a little over a second
    EXPECT_NEAR(scale(), 1.5f, 1e-5f);
    // Sets the scale by hand as a probe: an animation still running would overwrite it in the next
    // frame.
    joystick.StickRect->transform().set_local_scale(Vec3::one());
    rig.frame();
    EXPECT_EQ(scale(), 1); // nothing runs on while the finger stays down
}

TEST_F(JoystickRig, CentreMovedFromTheOriginWidensTheTravelButNotTheDivisor) {
    // The whole pad moves 30 units further from the origin, along the diagonal.
    engine::Transform& pad = joystick.transform();
    Vec3 away = Vec3{250, 250, 0}.normalized() * 30;
    pad.set_position(pad.position() + away);
    // The joystick takes up the moved centre in this frame, so DeathArea and the radius are read
    // after it. The centre's distance from the origin grew by 30, and 50 + 30 gives a radius of
    // 80.
    rig.frame();
    centre = {joystick.DeathArea.x, joystick.DeathArea.y};
    EXPECT_NEAR(joystick.radio(), 80, 1e-3f);

    rig.script->finger_down(0, centre + Vec2{70, 0});
    rig.frame();
    EXPECT_NEAR(knob_offset().x, 70, 1e-3f);
    // The axis still divides by 50, so it can pass 1: 70 / 50 is 1.4, and at the edge 80 / 50 is
    // 1.6.
    EXPECT_NEAR(DataBase::horizontal, 1.4f, 1e-4f);
    rig.script->finger_move(0, centre + Vec2{0, 120});
    rig.frame();
    EXPECT_NEAR(knob_offset().y, 80, 1e-3f);
    EXPECT_NEAR(DataBase::vertical, 1.6f, 1e-4f);
}

struct SetUpCase {
    const char* name;
    bool stick;
    bool canvas;
    bool enabled;
    std::vector<std::string> log;
};

void PrintTo(const SetUpCase& c, std::ostream* os) {
    *os << c.name;
}

struct JoystickSetUp : ::testing::TestWithParam<SetUpCase> {};

TEST_P(JoystickSetUp, MissingKnobOrCanvasSwitchesTheBehaviourOff) {
    const SetUpCase& c = GetParam();
    std::vector<std::string> log;
    // The sink is global and the lambda refers to the local log, so the previous sink must be put
    // back before this function ends. The rig lives in an inner block, so whatever it logs while
    // being destroyed is caught too.
    engine::LogSink previous = engine::set_log_sink(
        [&](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    {
        ControlsRig rig;
        engine::Object& holder = rig.world.create_object("Holder");
        // Without a canvas the joystick hangs under a plain object, so there is no Canvas above it
        // to find.
        Joystick& joystick =
            rig.make_joystick(c.canvas ? rig.canvas.transform() : holder.transform());
        if (!c.stick) joystick.StickRect = nullptr;
        rig.frame();
        EXPECT_EQ(joystick.enabled(), c.enabled);
        // The component is switched off, but its object stays active and the pad remains in the
        // scene.
        EXPECT_TRUE(joystick.object().active_self());
    }
    engine::set_log_sink(previous);
    EXPECT_EQ(log, c.log);
}

// The "neither" row expects no message although the canvas is missing as well: a missing knob ends
// the set-up silently before the canvas is reported.
INSTANTIATE_TEST_SUITE_P(
    Joystick, JoystickSetUp,
    ::testing::Values(
        SetUpCase{"complete", true, true, true, {}}, SetUpCase{"no_knob", false, true, false, {}},
        SetUpCase{
            "no_canvas", true, false, false, {"Required at lest one canvas for joystick work.!"}},
        SetUpCase{"neither", false, false, false, {}}),
    CaseName{});

} // namespace
