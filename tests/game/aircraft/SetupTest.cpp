// Set-up from the game state, HUD bindings, re-enabling and position saving.

#include "AircraftRig.hpp"

#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// Checks what an aircraft holds once its set-up has run, and what survives being switched off and
// on again. Each test builds its own rig from options, runs one frame so that the set-up has
// happened, and then reads the plane's public fields against the rig's objects. The tests on
// saving and re-enabling then move time on or toggle the aircraft, comparing the fields with
// values they planted first. No state passes from one test to another.
TEST(Setup, FlightParametersAndBindingsFromTheGameState) {
    AircraftRig rig(RigOptions().rated(0.5f));
    rig.frames(1);
    Aeroplan& a = *rig.plane;
    EXPECT_FLOAT_EQ(a.maxSpeed, 18);
    EXPECT_FLOAT_EQ(a.RotationSpeed, 20);
    EXPECT_FLOAT_EQ(a.acceleration, 1.5f);
    EXPECT_FLOAT_EQ(a._damage, 0.25f);
    EXPECT_FLOAT_EQ(a.Controllability, 0.5f);
    // The loop turns at ten times this in its middle: 5.5 gives 55 degrees a second.
    EXPECT_FLOAT_EQ(a.petliSpeed, 5.5f);
    EXPECT_TRUE(a.started);
    EXPECT_EQ(a.Gaz.get(), rig.throttle);
    EXPECT_EQ(a.shassi_btn.get(), rig.gear_button);
    EXPECT_EQ(a.heightText.get(), rig.height);
    EXPECT_EQ(a.ArmorImage.get(), rig.armour_bar);
    EXPECT_EQ(a.PricelPulemet.get(), rig.sight);
    EXPECT_EQ(a.cameratest.get(), rig.chase);
    EXPECT_TRUE(rig.chase->enabled());
    EXPECT_EQ(a.propellerRotation, (engine::Vec3{0, 0, 1}));
    ASSERT_TRUE(a.bulete);
    EXPECT_EQ(a.bulete->tag(), "Bulet Air");
    ASSERT_TRUE(a.compos);
    EXPECT_EQ(a.compos->parent(), &rig.aircraft->transform());
    // Compared by angle, since a rotation built from Euler angles carries rounding that an exact
    // comparison would trip over.
    EXPECT_LT(engine::angle(a.compos->local_rotation(), engine::Quat::euler(0, 90, -90)), 0.01f);
    ASSERT_TRUE(a.pulemetPricel);
    EXPECT_EQ(a.pulemetPricel->local_position(), (engine::Vec3{0, -0.5f, 102}));
    EXPECT_EQ(a.audioEngine.get(), rig.aircraft->get_component<engine::AudioSource>());
    // The template's own source, three made for the engine, gun and afterburner, one per slot.
    EXPECT_EQ(rig.aircraft->get_components<engine::AudioSource>().size(), 6u);
}

// Two slots and four gauges: the two extra gauges are hidden.
TEST(Setup, RocketSlotsLoadedAndSpareGaugesHidden) {
    AircraftRig rig;
    rig.frames(1);
    Aeroplan& a = *rig.plane;
    EXPECT_EQ(a.vozduxValue, (std::vector<bool>{true, true}));
    ASSERT_EQ(a.RaketAudio.size(), 2u);
    EXPECT_TRUE(a.RaketAudio[0] && a.RaketAudio[1]);
    ASSERT_EQ(a.rocket_images.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rig.gauges[i]->object().active_self(), i < 2) << i;
}

// Stopping a handle before any manoeuvre has run must neither run nor queue it.
TEST(Setup, ManoeuvreHandlesExistButHaveNotRun) {
    AircraftRig rig;
    rig.frames(1);
    Aeroplan& a = *rig.plane;
    const engine::Sequence* handles[] = {&a.manyovrAj, &a.manyovrZax, &a.petliUp, &a.petliDown};
    for (const engine::Sequence* s : handles) {
        EXPECT_TRUE(s->valid());
        EXPECT_FALSE(s->running());
        // The handle is valid but idle here, so the stop has nothing to end. The frames that
        // follow give anything it queued by mistake the time to start.
        a.stop_sequence(*s);
    }
    rig.frames(5);
    for (const engine::Sequence* s : handles)
        EXPECT_FALSE(s->running());
    EXPECT_FALSE(a.go);
    EXPECT_FLOAT_EQ(a.rollSpeed, 2);
    EXPECT_FLOAT_EQ(a.zzz2, 0);
    // A roll or split-S leaves the camera speed at 3 when it ends, so 5 shows that none ran even
    // briefly. The roll speed alone could not tell, as a finished manoeuvre puts it back to 2.
    EXPECT_FLOAT_EQ(rig.chase->speed, 5); // as the rig's camera was made
    EXPECT_FALSE(a.tever1->is_playing());
}

struct SceneCase {
    const char* name;
    const char* scene;
    bool bonus;
    friend void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }
};

class SetupScene : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SetupScene, BonusScenesStartAtFullThrottleWithTheGearToggled) {
    AircraftRig rig(RigOptions().in(GetParam().scene));
    rig.frames(1);
    EXPECT_FLOAT_EQ(rig.throttle->value(), GetParam().bonus ? 1.0f : 0.0f);
    EXPECT_EQ(rig.animator->get_bool("Shassy"), GetParam().bonus);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SetupScene,
                         ::testing::Values(SceneCase{"Galaxy", "Galaxy", true},
                                           SceneCase{"Otum", "Otum", true},
                                           SceneCase{"Level1", "Level 1", false}),
                         CaseName{});

struct LevelCase {
    const char* name;
    int level;
    std::size_t listeners;
    friend void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }
};

class SetupTraining : public ::testing::TestWithParam<LevelCase> {};

TEST_P(SetupTraining, PromptsBoundOnlyOnTheFirstLevel) {
    AircraftRig rig(RigOptions().on_level(GetParam().level));
    rig.frames(1);
    for (const engine::Ref<engine::Object>* hand :
         {&rig.controller->LeftRightHand, &rig.controller->UppHand, &rig.controller->DownHand}) {
        // An exact count, so a prompt bound twice fails as well as one not bound at all; two
        // listeners would answer one tap twice.
        EXPECT_EQ((*hand)->get_component<engine::Button>()->on_click.count(), GetParam().listeners);
    }
    EXPECT_EQ(rig.plane->Learning, GetParam().level == 1);
    // Stage 1 is the roll prompt, where the training begins; 0 matches no prompt.
    EXPECT_EQ(rig.plane->LernCount, GetParam().level == 1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, SetupTraining,
                         ::testing::Values(LevelCase{"firstLevel", 1, 1},
                                           LevelCase{"secondLevel", 2, 0}),
                         CaseName{});

// Save 1 at creation, save 2 five seconds later. A crash and a continue to the
// previous pose must leave that pose as the previous one, not the latest.
TEST(SavePos, KeepsThePreviousPoseAcrossAReEnable) {
    // Held, because the exact comparisons below need an aircraft that stays where it is put.
    AircraftRig rig(RigOptions().at({10, 20, 30}).held());
    rig.frames(1);
    Aeroplan& a = *rig.plane;
    engine::Vec3 spawn{10, 20, 30};
    EXPECT_EQ(a._position, spawn);
    EXPECT_EQ(a._position2, spawn);
    engine::Vec3 camera_spawn = a.cam_position;

    engine::Vec3 later{50, 60, 70};
    rig.aircraft->transform().set_position(later);
    // With the first frame this makes about 4.52 s, short of the save at 5 s; the 0.6 s after it
    // reaches 5.12 s, past that save and well before the one at 10 s.
    rig.seconds(4.5f);
    EXPECT_EQ(a._position, spawn); // the next save is 5 s after the first
    rig.seconds(0.6f);
    EXPECT_EQ(a._position, later);
    // A save moves the old latest pose into the previous one before taking the new, so the spawn
    // is now one step back.
    EXPECT_EQ(a._position2, spawn);
    EXPECT_EQ(a.cam_position2, camera_spawn);

    rig.aircraft->set_active(false); // the crash
    rig.aircraft->transform().set_pose(a._position2, a._rotation2);
    rig.aircraft->set_active(true); // the continue
    // An ordinary save on enabling would have shifted {50, 60, 70} in here, and a second continue
    // would return to the place of the crash.
    EXPECT_EQ(a._position2, spawn);
    EXPECT_EQ(a._position, spawn);
    EXPECT_EQ(a.cam_position2, camera_spawn);
}

TEST(SavePos, NoSaveWhilePaused) {
    AircraftRig rig(RigOptions().held());
    rig.frames(1);
    rig.aircraft->transform().set_position({5, 5, 5});
    rig.world.clock().set_time_scale(0);
    // Twice the interval between saves, so a timer that ignored the time scale would have stored
    // {5, 5, 5}.
    rig.seconds(10);
    EXPECT_EQ(rig.plane->_position, (engine::Vec3{0, 0, 0}));
}

TEST(Setup, ReEnableRestoresArmourAndRefillsOnlyTheSlotsGauges) {
    AircraftRig rig;
    rig.frames(1);
    Aeroplan& a = *rig.plane;
    // Leftovers of a flight cut short: a roll part way round, armour below zero, the plane
    // inactive and slot 0 empty.
    a.zzz2 = 90;
    a._armor = -0.2f;
    a.active = false;
    a.vozduxValue[0] = false;
    rig.gauges[0]->set_fill_amount(0.5f);
    // Gauge 3 belongs to no slot, as the rig has two, so its half level must still be there at the
    // end.
    rig.gauges[3]->set_fill_amount(0.5f);
    rig.aircraft->set_active(false);
    rig.aircraft->set_active(true);
    // No frame has run since the switch, so these values must be restored by the enabling itself;
    // only the gauge takes time.
    EXPECT_FLOAT_EQ(a.zzz2, 0);
    EXPECT_FLOAT_EQ(a._armor, 1);
    EXPECT_FLOAT_EQ(rig.armour_bar->fill_amount(), 1);
    EXPECT_TRUE(a.active);
    // The missing 0.5 takes 0.5 / 0.2 = 2.5 s, which leaves 0.1 s to spare.
    rig.seconds(2.6f); // half a gauge at 0.2 a second
    EXPECT_FLOAT_EQ(rig.gauges[0]->fill_amount(), 1);
    EXPECT_TRUE(a.vozduxValue[0]);
    EXPECT_FLOAT_EQ(rig.gauges[3]->fill_amount(), 0.5f);
}

} // namespace
} // namespace game::testing
