/*
 * Checks which of the two controls stays on for each stored Control value, and which fire button
 * is shown with it. Both controls are built and wired before the first frame, since that is when
 * they read the preference and switch themselves off. A second frame with the device tilted then
 * shows whose value ends up in DataBase::horizontal.
 */
#include "ControlsRig.hpp"

#include "engine/ui/Canvas.hpp"
#include "game/controls/AcceleratorJoystick.hpp"
#include "game/state/SavedKeys.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

#include <optional>

using engine::Vec3;
using game::AcceleratorJoystick;
using game::DataBase;
using game::Joystick;
using game::testing::ControlsRig;

namespace {

struct ModeCase {
    const char* name;
    std::optional<int> Control; // none: the key was never written
    bool joystick_on;
    bool tilt_on;
    bool buttons_swapped;
    float horizontal; // with the knob centred and the device tilted right (a.x = 0.1)
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

// Members are initialised in this order, so the joystick is created before the tilt. The rows
// where both stay on depend on it: the later component writes the axes last.
struct ControlMode : ::testing::TestWithParam<ModeCase> {
    ControlsRig rig;
    Joystick& joystick = rig.make_joystick();
    engine::Object& tilt_object = rig.world.create_object("Tilt", &rig.canvas.transform());
    AcceleratorJoystick& tilt = tilt_object.add_component<AcceleratorJoystick>();
    engine::Object& fire = rig.world.create_object("Fire", &rig.canvas.transform());
    engine::Object& fire2 = rig.world.create_object("Fire2", &rig.canvas.transform());

    ControlMode() {
        // Starting with one button on and one off makes a swap visible, and equally the lack of
        // one.
        fire2.set_active(false); // the scene's arrangement is for the joystick
        tilt.FirePulemetBitton = fire;
        tilt.FirePulemetBitton2 = fire2;
    }
};

TEST_P(ControlMode, OnlyTheChosenControlStaysOn) {
    const ModeCase& c = GetParam();
    if (c.Control) rig.prefs.set_int(game::saved::Control, *c.Control);
    // Held flat for the first frame, so the tilt's neutral z is -1 before the sideways tilt below.
    rig.script->set_acceleration({0, 0, -1});
    rig.frame();
    EXPECT_EQ(joystick.object().active_self(), c.joystick_on);
    EXPECT_EQ(tilt_object.active_self(), c.tilt_on);
    EXPECT_EQ(fire.active_self(), !c.buttons_swapped);
    EXPECT_EQ(fire2.active_self(), c.buttons_swapped);
    // Switched off or not, the joystick's set-up ran once.
    EXPECT_EQ(joystick.m_Canvas.get(), rig.canvas.get_component<engine::Canvas>());
    EXPECT_EQ(joystick.DeathArea, (Vec3{250, 250, 0}));

    // Only x changes. The tilt turns 0.1 into 0.4, while the joystick with its knob centred writes
    // 0.
    rig.script->set_acceleration({0.1f, 0, -1});
    rig.frame();
    EXPECT_FLOAT_EQ(DataBase::horizontal, c.horizontal);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ControlMode,
    ::testing::Values(ModeCase{"never_chosen", std::nullopt, true, false, false, 0},
                      ModeCase{"joystick", 0, true, false, false, 0},
                      ModeCase{"tilt", 1, false, true, true, 0.4f},
                      // Neither switches itself off; the tilt, made later, writes last.
                      ModeCase{"other_value", 2, true, true, true, 0.4f},
                      ModeCase{"negative", -1, true, true, true, 0.4f}),
    CaseName{});

} // namespace
