// The mission controller's fire control: the rocket button, the rockets in
// flight with the rocket camera's button, the rear view and the afterburner.

#include "game/aircraft/Aeroplan.hpp"
#include "game/mission/AirplanController.hpp"

#include "engine/platform/NetworkStatus.hpp"
#include "tests/game/mission/MissionRig.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::MissionOptions;
using testing::MissionRig;

// A mission whose spawned aircraft carries the aircraft behaviour, set 0.5 s in.
struct ArmedMission : MissionRig {
    ArmedMission() {
        // The component goes on the template before the first frame, because the mission's
        // aircraft is spawned from it and brings the component along.
        plane_template->add_component<Aeroplan>();
        window = &world.create_object("GetRocketWind");
        window->set_active(false);
        message = &text("Notification", &window->transform());
        camera_button = &world.create_object("CameraButton");
        camera_button->set_active(false);
        controller->GetRocketWind = *window;
        controller->Notification = *message;
        controller->CameraButton = *camera_button;
        frames(1);
        // The aircraft is set after 0.5 s, and the additional 0.02 s is one more frame to get
        // safely past that moment.
        seconds(0.52f);
    }
    // Valid only once the aircraft has been set, since it dereferences the controller's reference.
    Aeroplan& plane() { return *controller->aeroplan; }
    template <class Done>
    void frames_until(Done done) {
        // The limit keeps a condition that does not come true from hanging the run: 200 frames of
        // 0.02 s are 4 s of game time.
        for (int i = 0; i < 200 && !done(); ++i)
            frames(1);
    }

    // These three point at objects that live in the rig's world and are not owned here.
    engine::Object* window = nullptr;
    engine::Text* message = nullptr;
    engine::Object* camera_button = nullptr;
};

TEST(Fire, WithoutRocketsOpensTheRewardWindowAndLaunchesNothing) {
    for (bool online : {true, false}) {
        ArmedMission rig;
        rig.world.add_system<engine::NetworkStatus>(online);
        DataBase::maxRocket = 0;
        // Without a set aircraft Fire does nothing at all, so this has to hold before the reward
        // window can be expected.
        ASSERT_TRUE(rig.controller->aeroplan);
        rig.controller->Fire();
        EXPECT_TRUE(rig.window->active_self()) << online;
        EXPECT_EQ(rig.message->text,
                  online ? "No Rocket" : "No Rocket \n  Pleese Check internet connection!");
        EXPECT_EQ(DataBase::maxRocket, 0);
        EXPECT_EQ(rig.plane().VozduxVozduxCount, 0);
        // Time is slowed to a hundredth here, not stopped as it is by a pause.
        EXPECT_FLOAT_EQ(rig.time_scale(), 0.01f);
    }
}

// A wreck, or an aircraft not yet set, fires nothing and opens no window.
TEST(Fire, DoesNothingWhileTheAircraftIsSwitchedOff) {
    ArmedMission rig;
    // With no rockets left, a press that got through would open the reward window, so a closed
    // window proves that Fire gave up earlier.
    DataBase::maxRocket = 0;
    rig.plane().object().set_active(false);
    rig.controller->Fire();
    rig.controller->Forsage();
    EXPECT_FALSE(rig.window->active_self());
    EXPECT_FALSE(rig.controller->forsageValue);
}

// After each rocket the tracking ends, and with two in view the search does
// not take the same enemy twice in a row.
TEST(Fire, TwoEnemiesInViewAreSelectedInTurnAfterRockets) {
    // The enemies stand 10 to either side of x 1000 at the same height and depth, so neither
    // position is favoured by distance along the way.
    ArmedMission rig;
    // Five rockets for three shots, so the reward window does not get in the way.
    DataBase::maxRocket = 5;
    engine::Object& a = rig.add_enemy({990, 3, 1000});
    engine::Object& b = rig.add_enemy({1010, 3, 1000});
    AirplanController& c = *rig.controller;
    std::vector<const engine::Object*> picked;
    for (int i = 0; i < 3; ++i) {
        rig.frames_until([&] { return c.getTarget; });
        // The target is noted before the shot, because firing ends the tracking.
        picked.push_back(&c.Target->object());
        c.Fire();
        rig.frames(2);
        EXPECT_FALSE(c.getTarget);
    }
    EXPECT_EQ(picked, (std::vector<const engine::Object*>{&a, &b, &a}));
}

// The button follows a count of rockets and not the latest event: 2 in flight, then 1 with the
// button still shown, then 0 and it goes.
TEST(RocketCamera, TheButtonStaysUntilTheLastRocketInFlightEnds) {
    ArmedMission rig;
    AirplanController& c = *rig.controller;
    c.RocketActive();
    c.RocketActive();
    EXPECT_TRUE(rig.camera_button->active_self());
    c.RocketInActive();
    EXPECT_TRUE(rig.camera_button->active_self());
    EXPECT_EQ(c.RocketActiveCount, 1);
    c.RocketInActive();
    EXPECT_FALSE(rig.camera_button->active_self());
}

TEST(RearView, PutsTheMainCameraOnTheRearMountAndBack) {
    ArmedMission rig;
    AirplanController& c = *rig.controller;
    // A local offset other than zero, so the check after the switch shows that the camera is
    // really reset onto the rear mount.
    rig.camera->transform().set_local_position({1, 2, 3});
    c.Camera180();
    EXPECT_TRUE(c.Cam180);
    EXPECT_EQ(rig.camera->transform().parent(), &rig.rear_mount->transform());
    EXPECT_EQ(rig.camera->transform().local_position(), engine::Vec3::zero());
    c.Camera000();
    EXPECT_FALSE(c.Cam180);
    EXPECT_EQ(rig.camera->transform().parent(), &rig.mount->transform());
    EXPECT_EQ(rig.camera->transform().local_rotation(), engine::Quat::identity());
}

// Burning takes 0.1 of the gauge a second, refilling gives back 0.2.
TEST(Afterburner, FromThreeTenthsBurnsAboutThreeSecondsAndRefillsInAboutFive) {
    ArmedMission rig;
    AirplanController& c = *rig.controller;
    c._forsage = 0.3f;
    c.Forsage();
    ASSERT_TRUE(c.forsageValue);
    EXPECT_TRUE(rig.plane().forsageBool);
    int burn = 0;
    // The limit of 1000 frames ends the loop even if the gauge does not run dry. From 0.3 at 0.1 a
    // second it should take 3 s, about 150 frames.
    while (c.forsageValue && burn < 1000) {
        rig.frames(1);
        ++burn;
    }
    EXPECT_NEAR(burn * 0.02f, 3, 0.05f);
    // An empty gauge must also clear the flag on the aircraft itself, not only the controller's.
    EXPECT_FALSE(rig.plane().forsageBool);
    int refill = 0;
    // From empty to 1 at 0.2 a second is 5 s, about 250 frames. The tolerance of 0.05 s allows for
    // a frame or two at either end.
    while (c._forsage < 1 && refill < 1000) {
        rig.frames(1);
        ++refill;
    }
    EXPECT_NEAR(refill * 0.02f, 5, 0.05f);
    EXPECT_FLOAT_EQ(rig.forsage->fill_amount(), 1);
}

TEST(Afterburner, ASecondPressStopsTheBurnAndTheGaugeRefillsFromThere) {
    ArmedMission rig;
    AirplanController& c = *rig.controller;
    c.Forsage();
    rig.seconds(1);
    c.Forsage();
    // The single frame may already refill a little, 0.2 × 0.02 = 0.004, which the tolerance of
    // 0.01 covers.
    rig.frames(1);
    EXPECT_FALSE(c.forsageValue);
    EXPECT_FALSE(rig.plane().forsageBool);
    float low = c._forsage;
    // One second of burning takes 0.1 from a full gauge. The refill is then measured from the
    // value actually read: 0.25 s at 0.2 a second adds 0.05.
    EXPECT_NEAR(low, 0.9f, 0.01f);
    rig.seconds(0.25f);
    EXPECT_NEAR(c._forsage, low + 0.05f, 0.01f);
}

} // namespace
} // namespace game
