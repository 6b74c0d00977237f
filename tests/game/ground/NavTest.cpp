// Gun emplacements: the range check, the bursts and how they end, the hits
// they take and what stays when they fall.

#include "GroundRig.hpp"

#include "engine/render/ParticleSystem.hpp"
#include "game/ground/Nav.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// An emplacement at the origin: the gun with its muzzle under it, and the
// smoke that plays when it falls.
struct EmplacementRig : GroundRig {
    EmplacementRig() {
        engine::Object& root = world.create_object("Emplacement");
        root.set_tag("Enemy");
        engine::Object& gun = world.create_object("Gun", &root.transform());
        gun.transform().set_local_position({0, 1, 0});
        engine::Object& muzzle = world.create_object("Muzzle", &gun.transform());
        // A child of the gun, so turning the gun carries the muzzle's place and direction along.
        // At rest it is at (0, 1, 1.5) in the world.
        muzzle.transform().set_local_position({0, 0, 1.5f});
        smoke = &world.create_object("Smoke", &root.transform())
                     .add_component<engine::ParticleSystem>();
        // Off at the start, so that smoke found playing can only have been started later.
        smoke->play_on_awake = false;
        // The template lives in its own dormant world. count() scans the main world, so it sees
        // only the copies made there by a fall.
        explosion = &templates.create_object("Boom");
        nav = &root.add_component<Nav>();
        nav->pushka = gun.transform();
        nav->buletPos = muzzle.transform();
        nav->explosion = *explosion;
        // The rig's own place for the player is about 158 units from the origin, out of range.
        // This one is about 67 away, so the gun fires unless a test moves the player.
        player->transform().set_position({0, 30, 60});
    }
    // Counts the bullets still in the scene, which equals the shots fired only while none of them
    // has been destroyed.
    int shots() const { return count("Bulet"); }

    engine::World templates{engine::World::Lifecycle::Dormant};
    engine::Object* explosion = nullptr;
    engine::ParticleSystem* smoke = nullptr;
    Nav* nav = nullptr;
};

TEST(Nav, RegistersOnItsFirstFrame) {
    EmplacementRig rig;
    rig.frames(1);
    EXPECT_EQ(rig.controller->maxEnemy, 1);
}

struct RangeCase {
    const char* name;
    float distance;
    int shots;
    friend void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }
};

class NavRange : public ::testing::TestWithParam<RangeCase> {};

// The player is found at 2 s, the first check is at 3 s and the burst takes 1.2 s.
TEST_P(NavRange, FiresFourShotsWhenThePlayerIsWithin100) {
    const RangeCase& c = GetParam();
    EmplacementRig rig;
    rig.player->transform().set_position({0, 0, c.distance});
    // Stops just short of the first check. The next wait ends at 4.1 s: with shots 0.3 s apart
    // from 3 s on, the fourth leaves at 3.9 s and the burst closes at 4.2 s.
    rig.seconds(2.9f);
    EXPECT_EQ(rig.shots(), 0);
    rig.seconds(1.2f);
    EXPECT_EQ(rig.shots(), c.shots);
    EXPECT_EQ(rig.nav->firePlayer, c.shots > 0) << "the burst is still under way";
}

// 99 and 101 enclose the limit of 100 closely; the exact value is left untested.
INSTANTIATE_TEST_SUITE_P(Cases, NavRange,
                         ::testing::Values(RangeCase{"near", 60, 4}, RangeCase{"edge", 99, 4},
                                           RangeCase{"beyond", 101, 0}),
                         CaseName());

TEST(Nav, AimsItsGunAtThePlayerBeforeEachShot) {
    EmplacementRig rig;
    rig.seconds(3.05f);
    ASSERT_EQ(rig.shots(), 1);
    // Moved between the first shot and the second, so an aim taken once for the whole burst would
    // fail.
    rig.player->transform().set_position({50, 10, 20});
    rig.seconds(0.3f);
    ASSERT_EQ(rig.shots(), 2);
    engine::Vec3 gun = rig.nav->pushka->position();
    // The direction is taken from the gun, 1 unit above the emplacement's origin. For unit vectors
    // a dot product of 1 means they point the same way.
    engine::Vec3 wanted = (engine::Vec3{50, 10, 20} - gun).normalized();
    EXPECT_NEAR(engine::dot(rig.nav->pushka->forward(), wanted), 1, 1e-4f);
    engine::Object* last = nullptr;
    // Keeps the last match, which is the newest bullet as long as the world lists objects in the
    // order they were made.
    for (const auto& o : rig.world.objects())
        if (o->name() == "Bulet") last = o.get();
    EXPECT_EQ(last->transform().rotation(), rig.nav->buletPos->rotation());
}

TEST(Nav, OneBurstAtATimeThenAnotherEveryTwoSeconds) {
    EmplacementRig rig;
    // Just after the first burst has closed at 4.2 s. Two seconds later the second burst must have
    // all its shots out, 4 + 4 = 8.
    rig.seconds(4.3f);
    EXPECT_EQ(rig.shots(), 4);
    EXPECT_FALSE(rig.nav->firePlayer);
    rig.seconds(2);
    EXPECT_EQ(rig.shots(), 8);
}

class NavHits : public ::testing::TestWithParam<HitCase> {};

// The hit that takes the armour below 0 leaves it standing; the next one destroys it.
TEST_P(NavHits, FallsOnTheHitAfterItsArmourWentBelowZero) {
    const HitCase& c = GetParam();
    EmplacementRig rig;
    rig.frames(1);
    for (int i = 0; i < c.hits_survived; ++i)
        rig.nav->Kill(c.damage);
    EXPECT_LT(rig.nav->armor, 0);
    EXPECT_FALSE(rig.nav->kill);
    // A negative armour alone reports nothing: the emplacement still counts as an enemy until the
    // hit that sets kill.
    EXPECT_EQ(rig.controller->maxEnemy, 1);
    rig.nav->Kill(c.damage);
    EXPECT_TRUE(rig.nav->kill);
    EXPECT_EQ(rig.controller->maxEnemy, 0);
}

// Nine bullets take 1.8 in all and the tenth destroys it; one rocket takes 2.0 and the second
// destroys it.
INSTANTIATE_TEST_SUITE_P(Weapons, NavHits,
                         ::testing::Values(HitCase{"bullets", 0.2f, 9},
                                           HitCase{"rockets", 2.0f, 1}),
                         CaseName());

TEST(Nav, OneRocketLeavesItFiring) {
    EmplacementRig rig;
    rig.frames(1);
    rig.nav->Kill(2);
    // Long enough for the whole first burst, so the armour being below 0 has stopped neither the
    // range check nor the shots.
    rig.seconds(4.2f);
    EXPECT_EQ(rig.shots(), 4);
}

TEST(Nav, DestroyedMidBurstItFinishesTheBurstStaysAndSmokes) {
    EmplacementRig rig;
    // Two shots are out, at about 3 s and 3.3 s, and two are still due when the rockets strike.
    rig.seconds(3.35f);
    ASSERT_EQ(rig.shots(), 2);
    rig.nav->Kill(2);
    rig.nav->Kill(2);
    ASSERT_TRUE(rig.nav->kill);
    rig.seconds(1);
    EXPECT_EQ(rig.shots(), 4) << "the burst under way finishes";
    // Covers several of the two second turns in which a standing emplacement would have fired
    // again.
    rig.seconds(6);
    EXPECT_EQ(rig.shots(), 4) << "no new burst";
    EXPECT_EQ(rig.count("Emplacement"), 1);
    EXPECT_TRUE(rig.smoke->is_playing());
}

TEST(Nav, ItsExplosionLastsFiveSecondsAndASecondFallReportsNothing) {
    EmplacementRig rig;
    rig.controller->maxEnemy += 1; // another enemy keeps the mission open
    rig.frames(1);
    // The first rocket takes the armour below 0, the second destroys the emplacement and the third
    // strikes it already fallen, which must neither lower the count again nor make another
    // explosion.
    for (int i = 0; i < 3; ++i)
        rig.nav->Kill(2);
    EXPECT_EQ(rig.controller->maxEnemy, 1);
    EXPECT_EQ(rig.count("Boom"), 1);
    rig.seconds(4.9f);
    EXPECT_EQ(rig.count("Boom"), 1);
    rig.seconds(0.2f);
    EXPECT_EQ(rig.count("Boom"), 0);
}

} // namespace
} // namespace game::testing
