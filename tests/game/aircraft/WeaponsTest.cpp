// The aircraft's machine gun, rocket slots and rocket camera.

#include "game/aircraft/HomingRocket.hpp"
#include "game/aircraft/RocketTarget.hpp"
#include "game/aircraft/Shot.hpp"

#include "engine/platform/Random.hpp"
#include "tests/CaseName.hpp"
#include "tests/game/aircraft/AircraftRig.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::AircraftRig;

// What the launch hands a rocket.
struct RocketStandIn : HomingRocket {
    int calls = 0;
    float given_speed = 0;
    // Only records what arrives, so the rocket stays where the launch put it and a test can
    // compare speed, target and position directly.
    void GetData(engine::Ref<engine::Transform> _target, float _speed) override {
        ++calls;
        target = std::move(_target);
        given_speed = _speed;
    }
};

// A target that reacts to rockets: counts the warnings the launch gives it.
struct ReactingTarget : RocketTarget {
    int reactions = 0;
    // Lets a test check that the warning names the very clone that was launched, not just that
    // some warning came.
    engine::Ref<HomingRocket> rocket;
    void Worning(engine::Ref<engine::Transform>, engine::Ref<HomingRocket> incoming) override {
        rocket = incoming;
        ++reactions;
    }
};

// The rig's aircraft with `slots` rails and a rocket template, before its set-up.
struct ArmedRig : AircraftRig {
    explicit ArmedRig(int slots, testing::RigOptions options = {}) : AircraftRig(options) {
        // The fixed seed makes the gun's jitter the same on every run.
        world.add_system<engine::Random>(7u);
        engine::Object& rocket = templates.create_object("Rocket");
        rocket.add_component<RocketStandIn>();
        plane->Rocket = rocket;
        // Starts at 2 because the base rig already supplies two rails: ArmedRig(4) adds two more,
        // ArmedRig(2) adds none.
        for (int i = 2; i < slots; ++i) {
            engine::Object& rail = world.create_object("Rail", &aircraft->transform());
            plane->VozduxVozduxRaket.emplace_back(rail);
        }
        // Each rail gets its own x, so a rocket's position tells which rail it left.
        for (std::size_t i = 0; i < plane->VozduxVozduxRaket.size(); ++i) {
            engine::Vec3 at{static_cast<float>(i), -0.3f, 0};
            plane->VozduxVozduxRaket[i]->transform().set_local_position(at);
        }
        // The stock is static and outlives a rig, so every rig sets it afresh. launches() counts
        // down from this same 10, and the two numbers must change together.
        DataBase::maxRocket = 10;
        // Template, rails and stock have to be in place before this frame, since the aircraft sets
        // itself up in it.
        frames(1);
    }
    int launches() const { return 10 - DataBase::maxRocket; }
    // Finds launched clones only: the template lives in `templates`, outside the world that is
    // searched here.
    std::vector<engine::Object*> rockets() {
        std::vector<engine::Object*> found;
        for (RocketStandIn* r : world.find_objects_of_type<RocketStandIn>())
            found.push_back(&r->object());
        return found;
    }
};

TEST(RocketFire, FourSlotsLaunchInRemainderOrderAndAFifthWaitsForSlotZero) {
    ArmedRig rig(4);
    Aeroplan& p = *rig.plane;
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) {
        p.RocketFire(nullptr);
        order.push_back(p.LR);
    }
    // The order matches a counter that drops by one a launch, taken modulo four: 0, -1, -2, -3
    // give slots 0, 3, 2, 1.
    EXPECT_EQ(order, (std::vector<int>{0, 3, 2, 1}));
    EXPECT_EQ(rig.launches(), 4);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(p.VozduxVozduxRaket[i]->active_self()) << i;
        EXPECT_LT(rig.gauges[i]->fill_amount(), 0.01f) << i;
    }
    // Slot 0 is next but still empty. The refused launch must leave both the stock and the counter
    // alone, otherwise the next attempt would skip to another slot.
    p.RocketFire(nullptr);
    EXPECT_EQ(rig.launches(), 4);
    EXPECT_EQ(p.VozduxVozduxCount, -4);
    // 4.9 s and then 0.14 s more put the checks on either side of a five-second reload, with a few
    // frames of margin for rounding.
    rig.seconds(4.9f);
    p.RocketFire(nullptr);
    EXPECT_EQ(rig.launches(), 4);
    rig.seconds(0.14f);
    EXPECT_TRUE(p.VozduxVozduxRaket[0]->active_self());
    p.RocketFire(nullptr);
    EXPECT_EQ(rig.launches(), 5);
    EXPECT_EQ(p.LR, 0);
}

TEST(RocketFire, ClonesTheRocketAtItsRailAndHandsItTargetAndATenthOfTheSpeed) {
    ArmedRig rig(2);
    Aeroplan& p = *rig.plane;
    // The speed handed over includes the afterburner: (20 + 5) / 10 = 2.5.
    p.speed = 20;
    p.ForsageSpeed = 5;
    engine::Object& enemy = rig.world.create_object("Enemy");
    auto& reacting = enemy.add_component<ReactingTarget>();
    p.RocketFire(enemy.transform());
    std::vector<engine::Object*> rockets = rig.rockets();
    ASSERT_EQ(rockets.size(), 1u);
    auto* rocket = rockets[0]->get_component<RocketStandIn>();
    EXPECT_EQ(rocket->calls, 1);
    EXPECT_FLOAT_EQ(rocket->given_speed, 2.5f);
    EXPECT_EQ(rocket->target.get(), &enemy.transform());
    // Exact equality holds because no frame runs between the launch and this check, so neither
    // rail nor rocket has moved.
    EXPECT_EQ(rockets[0]->transform().position(), p.VozduxVozduxRaket[0]->transform().position());
    EXPECT_EQ(p.rocketActive.get(), rockets[0]);
    EXPECT_EQ(reacting.reactions, 1);
    EXPECT_EQ(reacting.rocket.get(), rocket);

    // A target without a reaction starts none.
    engine::Object& ground = rig.world.create_object("Ground target");
    p.RocketFire(ground.transform());
    EXPECT_EQ(rig.rockets().size(), 2u);
    EXPECT_EQ(reacting.reactions, 1);
}

TEST(RocketFire, WithoutSlotsLaunchesNothing) {
    ArmedRig rig(2);
    // Emptied after the set-up. A remainder by a slot count of zero is undefined in C++, so the
    // launch has to give up before it picks a slot.
    rig.plane->VozduxVozduxRaket.clear();
    rig.plane->RocketFire(nullptr);
    EXPECT_EQ(rig.launches(), 0);
    EXPECT_TRUE(rig.rockets().empty());
}

// Three slots, two gauges: the third slot reloads on a 5 s timer of its own.
TEST(RocketFire, ASlotWithoutAGaugeReloadsInFiveSeconds) {
    ArmedRig rig(3);
    Aeroplan& p = *rig.plane;
    // Leaves slot 2 without a gauge. With three slots the second launch takes slot 2, since -1
    // modulo 3 is 2, so two launches are enough to reach it.
    p.rocket_images.resize(2);
    p.RocketFire(nullptr); // slot 0
    p.RocketFire(nullptr); // slot 2, no gauge
    ASSERT_EQ(p.LR, 2);
    rig.seconds(4.9f);
    EXPECT_FALSE(p.vozduxValue[2]);
    rig.seconds(0.14f);
    EXPECT_TRUE(p.vozduxValue[2]);
    EXPECT_TRUE(p.VozduxVozduxRaket[2]->active_self());
}

// Checked frame by frame against the muzzle where it is then, at 30 and 50 fps.
TEST(Gun, TwentyBulletsASecondJitteredAcrossTheMuzzleNeverAlongIt) {
    // At 20 bullets a second one is due every 0.05 s, which is 1.5 frames at 30 fps and 2.5 at 50.
    // Neither is whole, so a gun that rounded each wait to full frames would miss the count.
    for (float fps : {30.0f, 50.0f}) {
        ArmedRig rig(2, testing::RigOptions().at_fps(fps));
        Aeroplan& p = *rig.plane;
        p.Fire();
        p.Fire(); // a second press while firing runs no second stream
        std::size_t seen = 0;
        bool jittered = false;
        // Compares only the bullets added since the last call, which relies on the search listing
        // older bullets first. It has to run after every frame, because the muzzle moves on with
        // the aircraft and older bullets no longer match it.
        auto check_new_bullets = [&] {
            std::vector<engine::Object*> bullets = rig.world.find_objects_with_tag("Bulet Air");
            engine::Vec3 muzzle = p.pulemet->position();
            for (std::size_t i = seen; i < bullets.size(); ++i) {
                engine::Vec3 at = bullets[i]->transform().position();
                EXPECT_LE(std::abs(at.x - muzzle.x), 0.2f + 1e-4f);
                EXPECT_LE(std::abs(at.y - muzzle.y), 0.2f + 1e-4f);
                EXPECT_FLOAT_EQ(at.z, muzzle.z);
                // One shifted bullet is enough; without this, a gun with no jitter at all would
                // pass the range checks above.
                jittered = jittered || at.x != muzzle.x;
            }
            seen = bullets.size();
        };
        // The first bullet leaves within Fire itself, so it is checked before any frame runs.
        check_new_bullets();
        // Stops short of one second: bullets due at 0, 0.05, ..., 0.95 make twenty, and the one
        // due at 1.00 must not be counted.
        for (int frame = 0; frame < static_cast<int>(0.98f * fps); ++frame) {
            rig.frames(1);
            check_new_bullets();
        }
        p.FireStop();
        EXPECT_EQ(seen, 20u) << fps;
        EXPECT_TRUE(jittered);
        // Half a second of further fire would add about ten bullets, so an unchanged count shows
        // that the stream ended.
        rig.seconds(0.5f);
        EXPECT_EQ(rig.world.find_objects_with_tag("Bulet Air").size(), 20u) << fps;
    }
}

// A bullet as clones copy it: its speed is a described field.
struct ShotStandIn : Shot {
    void describe(engine::Fields& f) override { f("speed", speed); }
};

// The template's speed is set before each clone, so every bullet carries the
// aircraft's speed of its moment, afterburner included.
TEST(Gun, EachBulletCarriesTheAircraftsSpeedWithTheAfterburner) {
    AircraftRig rig;
    // This is the template's component. The world search below returns only the clone, so the two
    // speeds are checked separately.
    auto& shot = rig.resources.load("Bulet Air")->add_component<ShotStandIn>();
    rig.frames(1);
    rig.plane->speed = 20;
    rig.plane->ForsageSpeed = 5;
    rig.plane->Fire();
    EXPECT_FLOAT_EQ(shot.speed, 25);
    std::vector<ShotStandIn*> clones = rig.world.find_objects_of_type<ShotStandIn>();
    ASSERT_EQ(clones.size(), 1u);
    EXPECT_FLOAT_EQ(clones[0]->speed, 25);
}

struct RocketCameraRig : ArmedRig {
    RocketCameraRig() : ArmedRig(2) {
        plane->RocketFire(nullptr);
        rocket = rockets().at(0);
        // A position away from the origin, so a camera left behind in the world could not pass for
        // one riding the rocket.
        rocket->transform().set_position({10, 20, 30});
    }
    engine::Transform& rig_transform() { return rig->transform(); }
    engine::Object* rocket = nullptr;
};

TEST(RocketCamera, RidesTheLastRocketJustBehindAndBelowIt) {
    RocketCameraRig r;
    r.plane->CameraTargetRocket();
    EXPECT_FALSE(r.chase->enabled());
    EXPECT_EQ(r.rig_transform().parent(), &r.rocket->transform());
    EXPECT_EQ(r.rig_transform().local_position(), (engine::Vec3{0, -0.22f, -1}));
    EXPECT_EQ(r.rig_transform().local_rotation(), engine::Quat::identity());
}

TEST(RocketCamera, BeforeAnyLaunchDoesNothing) {
    ArmedRig rig(2);
    rig.plane->CameraTargetRocket();
    EXPECT_TRUE(rig.chase->enabled());
    EXPECT_EQ(rig.rig->transform().parent(), nullptr);
}

struct ReturnCase {
    const char* name;
    // Handed straight to CameraTargetPlayer. True leads to the impact view, but only while the
    // aircraft is active, as the "crashed" case shows.
    bool kpav;
    bool switched_off; // the aircraft crashed meanwhile
    bool impact_view;
    friend void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }
};

class RocketEnds : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(RocketEnds, TheRigComesBackAtOnceOrAfterTheImpactView) {
    const ReturnCase& c = GetParam();
    RocketCameraRig r;
    r.plane->CameraTargetRocket();
    // Read while the rig still rides the rocket, because CameraTargetPlayer moves it; the impact
    // view is measured from this point.
    engine::Vec3 p = r.rig_transform().position();
    if (c.switched_off) r.aircraft->set_active(false);
    r.plane->CameraTargetPlayer(c.kpav);
    EXPECT_EQ(r.rig_transform().parent(), nullptr);
    EXPECT_EQ(r.chase->enabled(), !c.impact_view);
    if (!c.impact_view) return;
    EXPECT_EQ(r.rig_transform().position(), (engine::Vec3{p.x - 70, p.y + 20, p.z}));
    // The view stands 70 back and 20 up, so looking at the old point means the direction (70, -20,
    // 0), here divided by 70. The dot product of two unit vectors reaches 1 only when they agree.
    EXPECT_NEAR(
        engine::dot(r.rig_transform().forward(), engine::Vec3{1, -20.0f / 70, 0}.normalized()), 1,
        1e-4f);
    // Together with the next wait this brackets a two-second impact view.
    r.seconds(1.9f);
    EXPECT_FALSE(r.chase->enabled());
    r.seconds(0.14f);
    EXPECT_TRUE(r.chase->enabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, RocketEnds,
                         ::testing::Values(ReturnCase{"touched", true, false, true},
                                           ReturnCase{"untouched", false, false, false},
                                           ReturnCase{"crashed", true, true, false}),
                         CaseName{});

// A crash during the impact view stops it; the continue brings the chase view back.
TEST(RocketCamera, AContinueAfterACrashInTheImpactViewResumesTheChase) {
    RocketCameraRig r;
    r.plane->CameraTargetRocket();
    r.plane->CameraTargetPlayer(true);
    r.frames(1);
    r.aircraft->set_active(false);
    // Longer than the two-second view, so a timer that survived the crash would have switched the
    // chase back on by now.
    r.seconds(3);
    EXPECT_FALSE(r.chase->enabled());
    r.aircraft->set_active(true);
    EXPECT_TRUE(r.chase->enabled());
}

} // namespace
} // namespace game
