/*
 * Drives the tilt control with scripted acceleration and checks the two axes it writes to
 * DataBase, then checks the text that game::Test shows for the same sensor. A scripted reading
 * reaches the components at the next frame, so each change is followed by a frame before anything
 * is checked. The z reading of the first frame becomes the neutral that later pitch is measured
 * from, and Kalibrovka replaces it. The axes are static fields of DataBase, so a check sees
 * whatever the latest frame wrote.
 */
#include "ControlsRig.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/controls/AcceleratorJoystick.hpp"
#include "game/controls/Test.hpp"
#include "game/state/SavedKeys.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using engine::Vec3;
using game::AcceleratorJoystick;
using game::DataBase;
using game::testing::ControlsRig;

namespace {

struct TiltRig {
    ControlsRig rig;
    AcceleratorJoystick* tilt = nullptr;

    // The tilt control's first frame with the device held at `held`.
    void start(Vec3 held) {
        // Stored before the first frame, because the control decides in that frame whether it
        // stays on; 1 chooses the tilt.
        rig.prefs.set_int(game::saved::Control, 1);
        tilt = &rig.world.create_object("Tilt", &rig.canvas.transform())
                    .add_component<AcceleratorJoystick>();
        // Must precede the frame: the z held here is what that first frame takes as neutral.
        rig.script->set_acceleration(held);
        rig.frame();
    }
    void tilt_to(Vec3 a) {
        rig.script->set_acceleration(a);
        rig.frame();
    }
};

struct TiltCase {
    Vec3 held; // at the first frame: the neutral z
    Vec3 a;
    float horizontal, vertical;
};

void PrintTo(const TiltCase& c, std::ostream* os) {
    *os << "held " << c.held << " now " << c.a;
}

struct TiltAxes : ::testing::TestWithParam<TiltCase> {
    TiltRig tilt;
};

// A reading is rounded to hundredths, multiplied by 4 and clamped to -1..1. An x of -0.123 becomes
// -0.12 and then -0.48, while 0.3 gives 1.2 and is cut to 1. Pitch first subtracts the neutral: z
// -0.95 against -1 is 0.05, which gives 0.2.
TEST_P(TiltAxes, HundredthsTimesFourClamped) {
    const TiltCase& c = GetParam();
    tilt.start(c.held);
    tilt.tilt_to(c.a);
    EXPECT_FLOAT_EQ(DataBase::horizontal, c.horizontal);
    EXPECT_FLOAT_EQ(DataBase::vertical, c.vertical);
}

constexpr Vec3 flat{0, 0, -1};

// The rows on each side of a half pin the rounding. 0.175f lies just below 17.5 hundredths and
// drops to 17, giving 0.68; 0.045f lies just above 4.5 and rises to 5, giving 0.2.
INSTANTIATE_TEST_SUITE_P(
    Tilt, TiltAxes,
    ::testing::Values(
        TiltCase{flat, flat, 0, 0},                   // calibrated flat
        TiltCase{{0, 0, -0.7f}, {0, 0, -0.7f}, 0, 0}, // calibrated tilted
        TiltCase{flat, {0.1f, 0, -1}, 0.4f, 0}, TiltCase{flat, {0.3f, 0, -1}, 1, 0}, // clamped
        TiltCase{flat, {-0.3f, 0, -1}, -1, 0}, TiltCase{flat, {-0.123f, 0, -1}, -0.48f, 0},
        // Exact halves go to the even hundredth: 0.12, not 0.13.
        TiltCase{flat, {0.125f, 0, -1}, 0.48f, 0}, TiltCase{flat, {-0.125f, 0, -1}, -0.48f, 0},
        TiltCase{flat, {0, 0, -0.875f}, 0, 0.48f},
        // Rounded in double: 0.175f is 17.4999997 hundredths, a float product says 17.5.
        TiltCase{flat, {0.175f, 0, -1}, 0.68f, 0}, TiltCase{flat, {0.045f, 0, -1}, 0.2f, 0},
        TiltCase{flat, {0, 0, -1.26f}, 0, -1}, // -0.26 from neutral
        TiltCase{flat, {0, 0, -0.95f}, 0, 0.2f}, TiltCase{flat, {0.3f, 0, -0.5f}, 1, 1}),
    CaseName{});

TEST(TiltCalibration, MakesTheCurrentTiltNeutralForPitchOnly) {
    TiltRig tilt;
    tilt.start({0, 0, -0.8f});
    EXPECT_FLOAT_EQ(tilt.tilt->kalibrovka, -0.8f);
    // Pitch is -0.9 - (-0.8) = -0.1, times 4 is -0.4. The side reading 0.1 gives 0.4 with no
    // neutral subtracted.
    tilt.tilt_to({0.1f, 0, -0.9f});
    EXPECT_FLOAT_EQ(DataBase::vertical, -0.4f);
    EXPECT_FLOAT_EQ(DataBase::horizontal, 0.4f);

    // The device is still held at z -0.9, so that becomes the neutral. The axes keep their old
    // values until the next frame writes them again.
    tilt.tilt->Kalibrovka();
    tilt.rig.frame();
    EXPECT_FLOAT_EQ(tilt.tilt->kalibrovka, -0.9f);
    EXPECT_FLOAT_EQ(DataBase::vertical, 0);
    EXPECT_FLOAT_EQ(DataBase::horizontal, 0.4f); // the side axis counts from a level device
}

// The "Calibrate" button, wired to Kalibrovka as the scene data wires it and
// tapped with the device held tilted: that tilt becomes neutral for pitch.
TEST(TiltCalibration, ATapOnCalibrateRecentresAtTheHeldAngle) {
    TiltRig tilt;
    // TiltRig::start is not used here, because the component has to sit on an image with the
    // button already wired before its first frame.
    tilt.rig.prefs.set_int(game::saved::Control, 1);
    engine::Object& control =
        engine::make_image(tilt.rig.canvas.transform(), "Tilt control",
                           {{0, 0}, {110, 110}, {10, 10}}, engine::Color::white())
            .object();
    engine::Button& button = engine::make_button(control.transform(), "Calibrate", "CALIBRATE",
                                                 {{0.5f, 0.5f}, {0, 0}, {150, 96}});
    tilt.tilt = &control.add_component<AcceleratorJoystick>();
    // The method is named by a string, so the compiler will not notice if Kalibrovka is renamed
    // and this text is not.
    button.on_click.calls.push_back({engine::Ref<engine::Component>(tilt.tilt), "Kalibrovka", {}});
    tilt.rig.script->set_acceleration({0, 0, -1});
    tilt.rig.frame();
    // 0.3 above the neutral -1 gives 1.2, clamped to 1. The axis has to be away from 0 here, or
    // the 0 at the end would prove nothing.
    tilt.tilt_to({0, 0, -0.7f});
    ASSERT_FLOAT_EQ(DataBase::vertical, 1);

    engine::Vec3 at = button.transform().position();
    // Press and release fall at the same point in separate frames, so the button sees a press
    // first and a completed tap afterwards.
    tilt.rig.script->finger_down(0, {at.x, at.y});
    tilt.rig.frame();
    tilt.rig.script->finger_up(0, {at.x, at.y});
    tilt.rig.frame();
    EXPECT_FLOAT_EQ(tilt.tilt->kalibrovka, -0.7f);
    // The neutral is checked straight after the release, the axis one frame later, so the test
    // does not depend on whether the click or the axis write comes first within a frame.
    tilt.rig.frame();
    EXPECT_FLOAT_EQ(DataBase::vertical, 0);
}

struct ReadoutCase {
    // Without a value Kalibrovka is not called and the neutral stays 0, so the text shows the
    // plain readings.
    std::optional<float> calibrated_at; // z at Test.Kalibrovka
    Vec3 a;
    const char* text;
};

void PrintTo(const ReadoutCase& c, std::ostream* os) {
    *os << c.text;
}

struct TestReadout : ::testing::TestWithParam<ReadoutCase> {};

TEST_P(TestReadout, ShowsBothReadingsFromItsOwnNeutral) {
    const ReadoutCase& c = GetParam();
    ControlsRig rig; // "Control" unset: the readout does not care
    engine::Text& text = engine::make_text(rig.canvas.transform(), "xyz", "", {});
    auto& test =
        rig.world.create_object("Test", &rig.canvas.transform()).add_component<game::Test>();
    test.xyz = text;
    if (c.calibrated_at) {
        rig.script->set_acceleration({0, 0, *c.calibrated_at});
        // The frame lets the input take in the scripted reading before Kalibrovka uses it.
        rig.frame();
        test.Kalibrovka();
    }
    rig.script->set_acceleration(c.a);
    rig.frame();
    EXPECT_EQ(text.text, c.text);
}

// Halves go to the even hundredth here too: 0.375 shows as 0.38 and 0.125 as 0.12. With the
// neutral at -0.5, the side shows 0.1 + 0.5 = 0.6 and the pitch -0.25 + 0.5 = 0.25. Trailing zeros
// are dropped, so 1.5 is not written 1.50.
INSTANTIATE_TEST_SUITE_P(
    Tilt, TestReadout,
    ::testing::Values(
        ReadoutCase{std::nullopt, {0.375f, 0, 0.125f}, "verical  = 0.12\n horizontal  =  0.38"},
        ReadoutCase{std::nullopt, {-0.123f, 0, 1.5f}, "verical  = 1.5\n horizontal  =  -0.12"},
        // The side reading subtracts the neutral z too; neither is scaled or clamped.
        ReadoutCase{-0.5f, {0.1f, 0, -0.25f}, "verical  = 0.25\n horizontal  =  0.6"},
        ReadoutCase{-1, {0.5f, 0, -1}, "verical  = 0\n horizontal  =  1.5"}),
    CaseName{});

} // namespace
