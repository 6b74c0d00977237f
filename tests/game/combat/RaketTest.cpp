// The player's rocket: its launch data, homing, the contacts it passes and
// bursts on, its dispatch, and what its end tells the mission.

#include "game/combat/Raket.hpp"

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"
#include "game/aircraft/Aeroplan.hpp"
#include "game/combat/RocketTargets.hpp"
#include "game/controls/Cameratest.hpp"
#include "tests/CaseName.hpp"
#include "tests/game/mission/MissionRig.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

using testing::MissionRig;

// A mission with its aircraft set and one rocket launched from `at`, facing +Z.
struct RocketRig : MissionRig {
    // The rating is static, so it is written anew for each rig, before the rocket exists. Aeroplan
    // goes onto the plane template before the first frame, which creates the aircraft from it.
    explicit RocketRig(float rating = 0.5f) {
        DataBase::rocket = rating;
        plane_template->add_component<Aeroplan>();
        engine::Object& effect = templates.create_object("Burst");
        effect.set_tag("Burst");
        frames(1);
        seconds(0.52f);
        rocket_object = &world.create_object("Rocket");
        rocket_object->set_tag("Raket");
        rocket_object->transform().set_position(at);
        collider = &rocket_object->add_component<engine::SphereCollider>();
        collider->is_trigger = true;
        // Starts off, as the rocket switches it on about half a second into its flight.
        collider->set_enabled(false);
        rocket = &rocket_object->add_component<Raket>();
        rocket->explosion = effect;
        // Counts the rocket as in flight, as a launch would. Its end can then bring
        // RocketActiveCount back from 1 to 0.
        controller->RocketActive();
    }
    engine::Object& other(const char* tag, const char* name = "Other") {
        engine::Object& o = world.create_object(name);
        o.set_tag(tag);
        return o;
    }
    // Touches `o` as the physics world would report it.
    void touch(engine::Object& o) {
        // Reuses a collider that is already there, so touching the same object twice adds no
        // second one. The contact goes straight to the rocket and does not depend on its own
        // collider being armed.
        auto& c = o.get_component<engine::SphereCollider>()
                      ? *o.get_component<engine::SphereCollider>()
                      : o.add_component<engine::SphereCollider>();
        rocket->on_trigger_enter(c);
    }
    // The effect's template carries the same tag but lives among the templates, so this counts
    // only bursts in the world.
    std::size_t bursts() const { return world.find_objects_with_tag("Burst").size(); }

    // The initialiser runs before the constructor's body, which already uses this value, although
    // the member is declared further down.
    const engine::Vec3 at{1000, 50, 1000};
    engine::Object* rocket_object = nullptr;
    engine::SphereCollider* collider = nullptr;
    Raket* rocket = nullptr;
};

struct RatingCase {
    const char* name;
    float rating, turn;
    friend void PrintTo(const RatingCase& c, std::ostream* os) { *os << c.name; }
};
class TurnRate : public ::testing::TestWithParam<RatingCase> {};

// A rating of 2 gives a turn rate of 3, while zero and negative ratings fall back to 2. The rate
// is read after one frame of flight.
TEST_P(TurnRate, ComesFromTheRocketRatingOrIsTwo) {
    RocketRig rig(GetParam().rating);
    rig.rocket->GetData(nullptr, 0);
    rig.frames(1);
    EXPECT_FLOAT_EQ(rig.rocket->rotationSpeed, GetParam().turn);
}

INSTANTIATE_TEST_SUITE_P(Ratings, TurnRate,
                         ::testing::Values(RatingCase{"negative", -1, 2}, RatingCase{"zero", 0, 2},
                                           RatingCase{"two", 2, 3}),
                         CaseName{});

TEST(Raket, WithoutATargetFliesStraightAtItsSpeedAndArmsHalfASecondIn) {
    RocketRig rig;
    rig.rocket->GetData(nullptr, 2.5f);
    EXPECT_FLOAT_EQ(rig.rocket->speed, 32.5f);
    rig.seconds(0.48f);
    EXPECT_FALSE(rig.collider->enabled());
    rig.seconds(0.04f);
    EXPECT_TRUE(rig.collider->enabled());
    engine::Vec3 p = rig.rocket_object->transform().position();
    EXPECT_NEAR(p.x, rig.at.x, 1e-3f);
    EXPECT_NEAR(p.y, rig.at.y, 1e-3f);
    EXPECT_NEAR(p.z - rig.at.z, 32.5f * 0.52f, 0.05f);
}

// Straight behind: the nose turns by the full rate and never rolls.
TEST(Raket, TurnsTowardATargetBehindItAtTheFullRate) {
    RocketRig rig(2);
    engine::Object& target = rig.world.create_object("Target");
    // A target exactly opposite the nose leaves the side to turn to undefined. The tiny offset in
    // x settles it as a level turn.
    target.transform().set_position(rig.at + engine::Vec3{0.001f, 0, -200});
    rig.rocket->GetData(target.transform(), 0);
    rig.seconds(0.5f);
    engine::Vec3 f = rig.rocket_object->transform().forward();
    // For a rocket launched along +Z, the z of its nose is the cosine of the angle turned. The
    // clamp keeps rounding from giving acos a value outside its range.
    float turned = std::acos(engine::clamp(f.z, -1, 1));
    // A rate of 3 radians per second for half a second makes 1.5 radians, short of the half turn
    // needed, so the rocket is still turning at full rate. The tolerance is half a frame's turn of
    // 0.06.
    EXPECT_NEAR(turned, 3 * 0.5f, 0.03f);
    EXPECT_NEAR(rig.rocket_object->transform().right().y, 0, 1e-4f);
}

struct ApproachCase {
    const char* name;
    float height; // the rocket's launch height over the ground
    friend void PrintTo(const ApproachCase& c, std::ostream* os) { *os << c.name; }
};
class WalkerOnTheGround : public ::testing::TestWithParam<ApproachCase> {};

// A walker's transform is at its feet; its hit volume stands 14 high above them.
// Homing on the feet, a low rocket grazes the ground first and bursts there.
TEST_P(WalkerOnTheGround, ARocketHitsItsBodyNotTheGroundBelowIt) {
    RocketRig rig;
    // Contacts in this test come from the physics world itself, not from touch().
    engine::PhysicsWorld::of(rig.world);
    engine::Vec3 launch{1000, GetParam().height, 1000};
    rig.rocket_object->transform().set_position(launch);
    auto& body_of_rocket = rig.rocket_object->add_component<engine::Rigidbody>();
    // Kinematic and weightless, so the rocket's own homing is what moves it.
    body_of_rocket.is_kinematic = true;
    body_of_rocket.use_gravity = false;

    engine::Object& ground = rig.other("Terrain", "Ground");
    // The box is 2 high and centred at -1, so the ground's surface lies at y 0, level with the
    // walker's feet.
    ground.transform().set_position({1000, -1, 1000});
    ground.add_component<engine::BoxCollider>().size = {2000, 2, 2000};
    engine::Object& walker = rig.other("Untagged", "Walker");
    walker.transform().set_position({1000, 0, 1150});
    engine::Object& body = rig.world.create_object("Body", &walker.transform());
    body.set_tag("Enemy");
    auto& volume = body.add_component<engine::BoxCollider>();
    volume.is_trigger = true;
    volume.size = {6, 14, 5};
    // Raises the volume to span 0 to 14 while the body's transform stays at the feet. A rocket
    // that homed on the transform would aim at the ground line.
    volume.center = {0, 7, 0};

    // The row that damages a robot sees what the rocket burst on.
    std::vector<std::string> hits;
    rocket_targets::set(RocketTargetRow::Robot,
                        [&](engine::Object& o) { hits.push_back(o.name()); });
    // An extra 30 makes the speed 60, so the 150 units take about 2.5 s. That is long after the
    // collider arms and well within the 4 s that follow.
    rig.rocket->GetData(body.transform(), 30);
    rig.seconds(4);
    // The rows outlive the test and this one holds a lambda that refers to the local hits. It must
    // be emptied before the function returns, or a later burst would write through a dead
    // reference.
    rocket_targets::set(RocketTargetRow::Robot, nullptr);

    // The row sees whatever the rocket bursts on, so a hit on the terrain would show up here as
    // Ground.
    EXPECT_EQ(hits, std::vector<std::string>{"Body"});
    EXPECT_EQ(rig.bursts(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Approaches, WalkerOnTheGround,
                         ::testing::Values(ApproachCase{"low", 3}, ApproachCase{"diving", 80}),
                         CaseName{});

// A tag on the touched object and whether the rocket should burst on it.
struct PassCase {
    const char* name;
    const char* tag;
    bool bursts;
    friend void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }
};
class Contact : public ::testing::TestWithParam<PassCase> {};

// kpav is set by any of these contacts, including those the rocket flies through. No frame runs
// after the touch, so the rocket object can still be asked whether it is being destroyed.
TEST_P(Contact, PassesThroughVolumesAndBurstsOnAnythingElse) {
    RocketRig rig;
    rig.rocket->GetData(nullptr, 0);
    rig.touch(rig.other(GetParam().tag));
    EXPECT_TRUE(rig.rocket->kpav);
    EXPECT_EQ(rig.rocket_object->is_destroying(), GetParam().bursts);
    EXPECT_EQ(rig.bursts(), GetParam().bursts ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, Contact,
    ::testing::Values(PassCase{"Radar", "Radar", false}, PassCase{"Cupol", "Cupol", false},
                      PassCase{"Finish", "Finish", false}, PassCase{"Corona", "Corona", false},
                      PassCase{"Terrain", "Terrain", true}, PassCase{"Untagged", "Untagged", true}),
    CaseName{});

// A destroyed rocket stays in the world until the step ends and can still be told of a second
// contact. Without a guard that would leave two bursts.
TEST(Raket, ARocketThatBurstBurstsNoMoreInTheSameStep) {
    RocketRig rig;
    rig.touch(rig.other("Terrain"));
    rig.touch(rig.other("Terrain"));
    EXPECT_EQ(rig.bursts(), 1u);
}

// Building is filled first but Robot is called first, so the order comes from the table and not
// from the order of set(). Both rows are emptied before the check because their lambdas refer to
// the local calls.
TEST(Raket, EveryFilledRowSeesWhatItHitInOrder) {
    RocketRig rig;
    std::vector<std::string> calls;
    rocket_targets::set(RocketTargetRow::Building,
                        [&](engine::Object& o) { calls.push_back("building " + o.name()); });
    rocket_targets::set(RocketTargetRow::Robot,
                        [&](engine::Object& o) { calls.push_back("robot " + o.name()); });
    rig.touch(rig.other("Enemy", "Hit"));
    rocket_targets::set(RocketTargetRow::Building, nullptr);
    rocket_targets::set(RocketTargetRow::Robot, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"robot Hit", "building Hit"}));
}

TEST(Raket, TheMountainBaseShowsItsNoticeInTheSavedLanguageAndBursts) {
    for (int lang : {0, 1, 2}) {
        RocketRig rig;
        rig.prefs->set_int(saved::Lang, lang);
        rig.frames(1);
        // The base is recognised by its object name, not its tag, so the two spaces in the name
        // matter.
        rig.touch(rig.other("Untagged", "SAR  BAZA"));
        EXPECT_EQ(rig.notice->text, Raket::base_notice(lang)) << lang;
        EXPECT_EQ(rig.bursts(), 1u);
    }
    EXPECT_EQ(Raket::base_notice(2), "");
    // Pins the opening of the text itself. The loop above compares the notice with base_notice and
    // would not see a change in the wording.
    EXPECT_EQ(Raket::base_notice(0).substr(0, 38), "UFO planes are inside of the mountain,");
}

// Checked just before and just after 30 s. The rocket is looked up by name at the end because
// rocket_object dangles once it has gone.
TEST(Raket, EndsAfterThirtySecondsAndTellsTheMission) {
    RocketRig rig;
    rig.rocket->GetData(nullptr, 0);
    rig.seconds(29.9f);
    ASSERT_TRUE(rig.rocket_object->active_self());
    EXPECT_EQ(rig.controller->RocketActiveCount, 1);
    rig.seconds(0.2f);
    EXPECT_EQ(rig.world.find("Rocket"), nullptr);
    EXPECT_EQ(rig.controller->RocketActiveCount, 0);
}

// The rig rode the rocket: it leaves before the rocket goes and the chase view returns.
TEST(Raket, ARocketThatEndsUnderTheCameraRigLeavesTheRigAndTheMainCamera) {
    RocketRig rig;
    rig.rocket->GetData(nullptr, 0);
    Aeroplan& plane = *rig.controller->aeroplan;
    // The rig made its rocket directly and not through the aircraft, so the aircraft has to be
    // told which one the camera should follow.
    plane.rocketActive = *rig.rocket_object;
    plane.CameraTargetRocket();
    // The chase camera now hangs below the rocket and would be destroyed along with it if it were
    // not detached first.
    ASSERT_EQ(rig.chase->transform().parent(), &rig.rocket_object->transform());
    rig.touch(rig.other("Terrain"));
    rig.frames(1);
    EXPECT_EQ(rig.world.find("Rocket"), nullptr);
    ASSERT_NE(engine::Camera::main(rig.world), nullptr);
    EXPECT_EQ(rig.chase->transform().parent(), nullptr);
    EXPECT_FALSE(rig.chase->enabled()); // the impact view, 2 s
    // Just past the two seconds of the impact view, after which the chase camera is switched on
    // again.
    rig.seconds(2.1f);
    EXPECT_TRUE(rig.chase->enabled());
}

} // namespace
} // namespace game
