// Buildings that collapse, dummies, rocks and spinning targets: the hits they
// take, what they report and what they leave.

#include "GroundRig.hpp"

#include "engine/geometry/Shapes.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "game/ground/Balvanka.hpp"
#include "game/ground/BuildCrash.hpp"
#include "game/ground/Rock.hpp"
#include "game/ground/Tunel.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace game::testing {
namespace {

// --- Buildings ---

// A building at (200, 0, 100) in a town group, with its mesh collider and its
// collapsed version (child 0, switched off) of two pieces with rigid bodies.
struct BuildingRig : GroundRig {
    BuildingRig() {
        town = &world.create_object("Town");
        engine::Object& root = world.create_object("Building", &town->transform());
        root.set_tag("Home");
        root.transform().set_position({200, 0, 100});
        // The mesh collider sits on the building itself, not on the pieces, so a collapse has to
        // take it away separately from switching the collapsed version on.
        root.add_component<engine::MeshCollider>().mesh =
            std::make_shared<engine::Mesh>(engine::make_box({10, 8, 10}));
        collapsed = &world.create_object("Collapsed", &root.transform());
        for (const char* name : {"Piece A", "Piece B"}) {
            engine::Object& piece = world.create_object(name, &collapsed->transform());
            pieces.push_back(&piece.add_component<engine::Rigidbody>());
            piece.add_component<engine::BoxCollider>();
        }
        // Switched off before BuildCrash is added, so the pieces stay idle under the standing
        // building. The tests read active_self() on this object as the sign that a collapse has
        // happened.
        collapsed->set_active(false);
        building = &root.add_component<BuildCrash>();
    }

    engine::Object* town = nullptr;
    engine::Object* collapsed = nullptr;
    // Kept in creation order, which is also their order under the collapsed object. The draw test
    // below relies on that order to match each body with its random numbers.
    std::vector<engine::Rigidbody*> pieces;
    BuildCrash* building = nullptr;
};

class BuildCrashHits : public ::testing::TestWithParam<HitCase> {};

// Applies the hits the target survives, checks that it still stands, then adds one more hit of the
// same damage and expects the fall.
TEST_P(BuildCrashHits, CollapsesOnTheHitThatTakesItsArmourBelowZero) {
    const HitCase& c = GetParam();
    BuildingRig rig;
    rig.frames(1);
    for (int i = 0; i < c.hits_survived; ++i)
        rig.building->Kill(c.damage);
    // A frame runs before the check, so a collapse begun by one of the survived hits would show up
    // here.
    rig.frames(1);
    ASSERT_EQ(rig.count("Building"), 1);
    EXPECT_FALSE(rig.collapsed->active_self());
    rig.building->Kill(c.damage);
    rig.frames(1);
    // The count skips objects being destroyed. The component behind rig.building belongs to the
    // object that has just gone, so from here the test reads only the collapsed version.
    EXPECT_EQ(rig.count("Building"), 0);
    // Tests the whole chain of parents as well: a collapsed version switched on but left under an
    // inactive parent would fail.
    EXPECT_TRUE(rig.collapsed->active_in_hierarchy());
}

// Fourteen bullets take 14 x 0.07 = 0.98 and are survived, the fifteenth makes 1.05 and is not.
// That puts the starting armour between those two sums; a rocket's 2.1 exceeds it at once.
INSTANTIATE_TEST_SUITE_P(Weapons, BuildCrashHits,
                         ::testing::Values(HitCase{"bullets", 0.07f, 14},
                                           HitCase{"rocket", 2.1f, 0}),
                         CaseName());

TEST(BuildCrash, ARocketLeavesTheCollapsedVersionDebrisAboveAndAnExplosion) {
    BuildingRig rig;
    rig.frames(1);
    rig.building->Kill(2.1f);
    // Checked before a frame runs: the collider must no longer be found when Kill returns,
    // although the building itself is only counted as gone after the next frame.
    EXPECT_EQ(rig.building->object().get_component<engine::MeshCollider>(), nullptr);
    rig.frames(1);
    // The collapsed version moves up to the building's own parent, the town, since as a child it
    // would go with the building. Its world position must survive the change of parent.
    EXPECT_EQ(rig.collapsed->transform().parent(), &rig.town->transform());
    EXPECT_EQ(rig.collapsed->transform().position(), (engine::Vec3{200, 0, 100}));
    engine::Object* debris = rig.first("Zibil");
    ASSERT_NE(debris, nullptr);
    // The debris appears 10 units above the building's origin: 0 + 10 = 10 on y, with x and z
    // unchanged. The explosion below is placed at the origin itself.
    EXPECT_EQ(debris->transform().position(), (engine::Vec3{200, 10, 100}));
    engine::Object* boom = rig.first("explosion new 1");
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->transform().position(), (engine::Vec3{200, 0, 100}));
    rig.seconds(5.1f);
    EXPECT_EQ(rig.count("explosion new 1"), 0);
}

TEST(BuildCrash, TenSecondsLaterThePiecesStayWithoutRigidBodiesAndTheDebrisIsGone) {
    BuildingRig rig;
    rig.frames(1);
    rig.building->Kill(2.1f);
    // 9.9 s is 495 frames of 0.02 s and the 0.2 s further down adds 10, so the two groups of
    // checks stand on either side of the ten second mark.
    rig.seconds(9.9f);
    EXPECT_EQ(rig.collapsed->get_components_in_children<engine::Rigidbody>().size(), 2u);
    EXPECT_EQ(rig.count("Zibil"), 1);
    rig.seconds(0.2f);
    EXPECT_TRUE(rig.collapsed->get_components_in_children<engine::Rigidbody>().empty());
    // Only the rigid bodies go; the objects that carried them stay in the scene as still wreckage.
    EXPECT_EQ(rig.count("Piece A") + rig.count("Piece B"), 2);
    EXPECT_EQ(rig.count("Zibil"), 0);
}

// Each body draws three reals for its spin, then two for its velocity:
// the pieces first, in hierarchy order, then the debris.
TEST(BuildCrash, FlingsEveryBodyWithItsDrawsInOrder) {
    BuildingRig rig;
    rig.frames(1);
    // The same seed gives the same sequence as the world's generator, as long as both start from
    // the beginning. A draw added anywhere before the collapse would shift every value compared
    // below.
    engine::Random replay(rig_seed);
    // Replays what the world's Random has drawn so far: nothing in this rig.
    rig.building->Kill(2.1f);
    std::vector<engine::Rigidbody*> bodies = rig.pieces;
    for (engine::Rigidbody* chunk :
         rig.first("Zibil")->get_components_in_children<engine::Rigidbody>())
        bodies.push_back(chunk);
    // Two pieces from the rig and two chunks from the debris template. A template with another
    // number of bodies fails here, before the replay goes out of step.
    ASSERT_EQ(bodies.size(), 4u);
    for (engine::Rigidbody* body : bodies) {
        // Each declarator is finished before the next begins, so the draws happen in the order x,
        // y, z. As arguments of one function call they would have no fixed order.
        float sx = replay.range(-1.0f, 1.0f), sy = replay.range(-1.0f, 1.0f),
              sz = replay.range(-1.0f, 1.0f);
        float vx = replay.range(-3.0f, 3.0f), vz = replay.range(-3.0f, 3.0f);
        // Spin is the draw times 5, so a draw of 0.4 means 2 radians a second. No frame has run
        // since Kill, so the physics step has not yet changed the values.
        engine::Vec3 spin = body->angular_velocity_radians();
        EXPECT_NEAR(spin.x, sx * 5, 1e-5f);
        EXPECT_NEAR(spin.y, sy * 5, 1e-5f);
        EXPECT_NEAR(spin.z, sz * 5, 1e-5f);
        engine::Vec3 v = body->velocity();
        EXPECT_NEAR(v.x, vx * 5, 1e-5f);
        // The upward speed is a constant, not a draw, so it is compared exactly and takes nothing
        // from the replayed sequence.
        EXPECT_EQ(v.y, 5);
        EXPECT_NEAR(v.z, vz * 5, 1e-5f);
    }
}

TEST(BuildCrash, TwoHitsInOneStepCollapseItOnce) {
    BuildingRig rig;
    rig.frames(1);
    rig.building->Kill(2.1f);
    // No frame separates the hits, so the building still exists when the second arrives.
    // Collapsing again would leave two lots of debris and two explosions.
    rig.building->Kill(2.1f);
    rig.frames(1);
    EXPECT_EQ(rig.count("Zibil"), 1);
    EXPECT_EQ(rig.count("explosion new 1"), 1);
}

// --- Dummies ---

struct DummyRig : GroundRig {
    DummyRig() {
        engine::Object& root = world.create_object("Dummy");
        root.set_tag("Enemy");
        root.transform().set_position({0, 1, 40});
        body = &root.add_component<engine::Rigidbody>();
        // Kinematic until it falls, so physics does not move the standing dummy. The fall is
        // expected to clear this flag.
        body->is_kinematic = true;
        root.add_component<engine::BoxCollider>();
        smoke = &world.create_object("Smoke", &root.transform());
        smoke->set_active(false);
        dummy = &root.add_component<Balvanka>();
        dummy->smooke = *smoke;
        object = &root;
    }
    Balvanka* dummy = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Object* smoke = nullptr;
    engine::Object* object = nullptr;
};

TEST(Balvanka, OneBulletLightsItsSmokeAndLeavesItRegistered) {
    DummyRig rig;
    rig.frames(1);
    ASSERT_EQ(rig.controller->maxEnemy, 1);
    rig.dummy->Kill(0.2f);
    EXPECT_TRUE(rig.smoke->active_self());
    EXPECT_EQ(rig.controller->maxEnemy, 1);
}

// Each case names a damage and the number of such hits the dummy takes before the one that fells
// it.
class BalvankaHits : public ::testing::TestWithParam<HitCase> {};

TEST_P(BalvankaHits, FallsAtZeroArmourScoringTwoTippingOverAndGoingTenSecondsLater) {
    const HitCase& c = GetParam();
    DummyRig rig;
    rig.controller->maxEnemy += 1; // another enemy keeps the mission open
    // The dummy registers in this frame, which makes two enemies with the one added above. Its
    // fall then leaves 1, and the controller never sees an empty count.
    rig.frames(1);
    for (int i = 0; i < c.hits_survived; ++i)
        rig.dummy->Kill(c.damage);
    EXPECT_EQ(rig.controller->Score, 0);
    rig.dummy->Kill(c.damage);
    EXPECT_EQ(rig.controller->Score, 2);
    EXPECT_EQ(rig.controller->maxEnemy, 1);
    EXPECT_EQ(rig.object->get_component<Balvanka>(), nullptr) << "later hits find nothing";
    EXPECT_FALSE(rig.body->is_kinematic);
    EXPECT_EQ(rig.body->drag, 1);
    // Read straight after the hit, before a frame can apply drag to the upward push of 2.
    EXPECT_NEAR(engine::distance(rig.body->velocity(), {0, 2, 0}), 0, 1e-5f);
    engine::Vec3 spin = rig.body->angular_velocity_radians();
    EXPECT_EQ(spin.y, 0);
    // x and z may each be 0 or -10, so four combinations pass. The test accepts each of them
    // instead of replaying how they were picked.
    for (float axis : {spin.x, spin.z})
        EXPECT_TRUE(axis == 0 || axis == -10) << axis;
    rig.seconds(9.9f);
    EXPECT_EQ(rig.count("Dummy"), 1);
    rig.seconds(0.2f);
    EXPECT_EQ(rig.count("Dummy"), 0);
}

// Five bullets of 0.2 add up to 1.0 and leave it standing, the sixth brings 1.2 and fells it. A
// single rocket of 1.1 is enough.
INSTANTIATE_TEST_SUITE_P(Weapons, BalvankaHits,
                         ::testing::Values(HitCase{"bullets", 0.2f, 5}, HitCase{"rocket", 1.1f, 0}),
                         CaseName());

TEST(Balvanka, TwoHitsInOneStepReportItOnce) {
    DummyRig rig;
    rig.controller->maxEnemy += 1;
    rig.frames(1);
    rig.dummy->Kill(1.1f);
    // The first hit has already taken the component off the object, yet the pointer is used again
    // within the same step. The second call must change nothing: scoring twice would give 4 and an
    // enemy count of 0.
    rig.dummy->Kill(1.1f);
    EXPECT_EQ(rig.controller->maxEnemy, 1);
    EXPECT_EQ(rig.controller->Score, 2);
}

// --- Rocks ---

TEST(Rock, SixBulletsBreakItInAnExplosion) {
    GroundRig rig;
    engine::Object& root = rig.world.create_object("Rock");
    root.transform().set_position({-30, 0, 10});
    auto& rock = root.add_component<Rock>();
    rig.frames(1);
    for (int i = 0; i < 5; ++i)
        rock.Kill(0.2f);
    rig.frames(1);
    ASSERT_EQ(rig.count("Rock"), 1);
    rock.Kill(0.2f);
    // The sixth hit has already broken the rock, so this seventh one in the same step must not add
    // a second explosion.
    rock.Kill(0.2f);
    rig.frames(1);
    EXPECT_EQ(rig.count("Rock"), 0);
    EXPECT_EQ(rig.count("explosion new 1"), 1);
    EXPECT_EQ(rig.first("explosion new 1")->transform().position(), (engine::Vec3{-30, 0, 10}));
}

// --- Spinning targets ---

struct SpinnerRig : GroundRig {
    SpinnerRig() {
        engine::Object& root = world.create_object("Spinner");
        root.set_tag("Enemy");
        spinner = &root.add_component<Tunel>();
    }
    Tunel* spinner = nullptr;
};

TEST(Tunel, TwoHitsInOneStepLowerTheEnemiesOnce) {
    SpinnerRig rig;
    // With a second enemy on the books, a double report would show as 0 where 1 is expected.
    rig.controller->maxEnemy += 1;
    rig.frames(1);
    ASSERT_EQ(rig.controller->maxEnemy, 2);
    rig.spinner->Kill(1.1f);
    rig.spinner->Kill(1.1f);
    rig.frames(1);
    EXPECT_EQ(rig.controller->maxEnemy, 1);
    EXPECT_EQ(rig.count("Spinner"), 0);
}

TEST(Tunel, FallsWhenItsArmourReachesZero) {
    SpinnerRig rig;
    rig.frames(1);
    // Five hits of 0.2, 1.0 in all, still leave it standing after a frame; the sixth one destroys
    // it.
    for (int i = 0; i < 5; ++i)
        rig.spinner->Kill(0.2f);
    rig.frames(1);
    EXPECT_EQ(rig.count("Spinner"), 1);
    rig.spinner->Kill(0.2f);
    rig.frames(1);
    EXPECT_EQ(rig.count("Spinner"), 0);
}

} // namespace
} // namespace game::testing
