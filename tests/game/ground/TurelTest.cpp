// Turrets: registration, aiming, the line-of-sight check and its bursts, and
// their destruction.

#include "GroundRig.hpp"

#include "game/ground/Turel.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// A turret at the origin as the template builds one: the base (child 0) with
// the barrel under it, a plinth, and the wreck (child 2) switched off.
struct TurretRig : GroundRig {
    // The child order matters as much as the names: Base, Plinth and Wreck take indices 0, 1 and 2
    // under the root. The children exist before the turret is added, and no frame runs here, so
    // each test starts at time zero with the turret fully wired.
    TurretRig() {
        engine::Object& root = world.create_object("Turret");
        root.set_tag("Enemy");
        root.add_component<engine::BoxCollider>().size = {4, 3, 4};
        engine::Object& base = world.create_object("Base", &root.transform());
        engine::Object& barrel = world.create_object("Barrel", &base.transform());
        barrel.transform().set_local_position({0, 1.5f, 0.5f});
        // Holds index 1, so that the wreck lands at index 2.
        world.create_object("Plinth", &root.transform());
        wreck = &world.create_object("Wreck", &root.transform());
        // With the root at height 5, this offset gives the 5.2 that the destruction test expects.
        wreck->transform().set_local_position({0, 0.2f, 0});
        // Starting inactive lets the destruction test prove that the fall itself switches the
        // wreck on.
        wreck->set_active(false);
        turret = &root.add_component<Turel>();
        // Only viz and glux are wired by hand. The tests also read datark, which the rig does not
        // set, and they do so only after the turret has run for more than a second.
        turret->viz = base.transform();
        turret->glux = barrel.transform();
        object = &root;
    }
    // Counts the bullets present at the moment of the call, not the shots ever fired, so the tests
    // rely on earlier bullets still being there.
    int shots() const { return count("Turel Bulet"); }
    void place_player(engine::Vec3 at) { player->transform().set_position(at); }

    Turel* turret = nullptr;
    engine::Object* object = nullptr;
    engine::Object* wreck = nullptr;
};

// The two waits bracket the delay: at 0.9 s there is neither a count nor a target, at 1.1 s there
// are both.
TEST(Turel, RegistersAsAnEnemyASecondAfterItsFirstFrame) {
    TurretRig rig;
    rig.seconds(0.9f);
    EXPECT_EQ(rig.controller->maxEnemy, 0);
    EXPECT_FALSE(rig.turret->target);
    rig.seconds(0.2f);
    EXPECT_EQ(rig.controller->maxEnemy, 1);
    EXPECT_TRUE(rig.turret->target == &rig.player->transform());
}

TEST(Turel, BaseYawsAndBarrelPitchesAtThePlayerEveryFrame) {
    TurretRig rig;
    rig.seconds(1.1f);
    // The two positions lie on opposite sides of the turret, and each gets a single frame, so an
    // aim that turned gradually would fail.
    for (engine::Vec3 at : {engine::Vec3{60, 40, 80}, engine::Vec3{-90, 10, -30}}) {
        rig.place_player(at);
        rig.frames(1);
        // Read after the frame, because turning the base and barrel can move the aiming point as
        // well.
        engine::Vec3 muzzle = rig.turret->datark->position();
        engine::Vec3 wanted = (at - muzzle).normalized();
        // The dot product of two unit vectors reaches 1 only when they coincide; a tolerance of
        // 1e-4 allows about 0.8 degrees.
        EXPECT_NEAR(engine::dot(rig.turret->glux->forward(), wanted), 1, 1e-4f) << at;
        // Dropping the height leaves the heading alone. For the player at (60, 40, 80) that is
        // roughly (0.6, 0, 0.8), and the base has to face it without tilting.
        engine::Vec3 flat = engine::Vec3{wanted.x, 0, wanted.z}.normalized();
        EXPECT_NEAR(engine::dot(rig.turret->viz->forward(), flat), 1, 1e-4f) << at;
        EXPECT_NEAR(rig.turret->viz->up().y, 1, 1e-5f) << "the base only yaws";
    }
}

struct SightCase {
    const char* name;
    // Measured along z alone. The player also stands 20 up, so 198 is about 199 from the origin,
    // still inside the range of 200, and 205 is about 206.
    float distance;
    bool wall;
    int shots;
    friend void PrintTo(const SightCase& c, std::ostream* os) { *os << c.name; }
};

class TurelSight : public ::testing::TestWithParam<SightCase> {};

// The check comes every 4 s; by 5.5 s one burst has had time to finish.
TEST_P(TurelSight, FiresFiveShotsOnlyWithAClearLineWithinRange) {
    const SightCase& c = GetParam();
    TurretRig rig;
    rig.place_player({0, 20, c.distance});
    // Stands halfway, where the line to a player at height 20 passes at about height 10, so it
    // cuts the view.
    if (c.wall) rig.wall({0, 10, c.distance / 2}, {30, 40, 2});
    rig.seconds(4.9f);
    EXPECT_EQ(rig.shots(), 0) << "no check before 4 s after the start sequence";
    rig.seconds(0.6f);
    EXPECT_EQ(rig.shots(), c.shots);
}

// The two rows at 150 differ only in the wall, so the wall alone explains the missing burst; 198
// and 205 bracket the range.
INSTANTIATE_TEST_SUITE_P(Cases, TurelSight,
                         ::testing::Values(SightCase{"clear150", 150, false, 5},
                                           SightCase{"building150", 150, true, 0},
                                           SightCase{"clear198", 198, false, 5},
                                           SightCase{"beyond200", 205, false, 0}),
                         CaseName());

TEST(Turel, ChecksAgainEveryFourSeconds) {
    TurretRig rig;
    rig.place_player({0, 20, 120});
    rig.seconds(5.5f);
    EXPECT_EQ(rig.shots(), 5);
    rig.seconds(3.9f); // the next check comes 4 s after the burst ends
    // The first check comes at about 5 s. If the next 4 s ran from that check instead of from the
    // burst's end, the second burst would start near 9 s and this count, taken at 9.4 s, would
    // already be higher.
    EXPECT_EQ(rig.shots(), 5);
    rig.seconds(0.6f);
    EXPECT_EQ(rig.shots(), 10);
}

TEST(Turel, ShotsLeaveFromTheAimingPointAlongItsAim) {
    TurretRig rig;
    rig.place_player({30, 20, 120});
    rig.seconds(5.5f);
    engine::Object* shot = rig.first("Turel Bulet");
    ASSERT_NE(shot, nullptr);
    // The first shot is read up to half a second after it was fired, so this counts on bullets
    // resting where they were created in this rig.
    EXPECT_NEAR(engine::distance(shot->transform().position(), rig.turret->datark->position()), 0,
                1e-4f);
    engine::Vec3 wanted = (rig.player->transform().position() - shot->transform().position());
    EXPECT_NEAR(engine::dot(shot->transform().forward(), wanted.normalized()), 1, 1e-4f);
}

TEST(Turel, APlayerWhoLeavesTheRangeMidBurstEndsTheBurst) {
    TurretRig rig;
    rig.place_player({0, 0, 199});
    // Stepping one frame at a time stops right at the second shot, with three still to come. The
    // limit of 6 s makes a turret that does not fire fail the assertion below instead of looping
    // for ever.
    while (rig.shots() < 2 && rig.world.clock().time() < 6)
        rig.frames(1);
    ASSERT_EQ(rig.shots(), 2);
    rig.place_player({0, 0, 201});
    // Long enough for the rest of the burst to show, and too short for the next check, which is 4
    // s away.
    rig.seconds(1);
    EXPECT_EQ(rig.shots(), 2);
}

class TurelHits : public ::testing::TestWithParam<HitCase> {};

// The rows pin the starting armour from both sides: surviving five hits of 0.2 needs about 1.0,
// and falling to a single 1.1 needs less than 1.1.
TEST_P(TurelHits, FallsOnTheHitThatTakesItsArmourBelowZero) {
    const HitCase& c = GetParam();
    TurretRig rig;
    // Lets the turret register first, so that the enemy count has a 1 to lose.
    rig.seconds(1.1f);
    for (int i = 0; i < c.hits_survived; ++i)
        rig.turret->Kill(c.damage);
    rig.frames(1);
    ASSERT_EQ(rig.count("Turret"), 1);
    EXPECT_EQ(rig.controller->maxEnemy, 1);
    rig.turret->Kill(c.damage);
    // No frame runs after the last hit: the count drops and the turret disappears from the world
    // within the call to Kill.
    EXPECT_EQ(rig.controller->maxEnemy, 0);
    EXPECT_EQ(rig.count("Turret"), 0);
}

INSTANTIATE_TEST_SUITE_P(Weapons, TurelHits,
                         ::testing::Values(HitCase{"bullets", 0.2f, 5}, HitCase{"rocket", 1.1f, 0}),
                         CaseName());

TEST(Turel, LeavesItsWreckAndALargeExplosion) {
    TurretRig rig;
    // Away from the origin, a local position mistaken for a world one would show up in the checks
    // below.
    rig.object->transform().set_position({40, 5, -20});
    rig.seconds(1.1f);
    rig.turret->Kill(1.1f);
    rig.frames(1);
    ASSERT_EQ(rig.count("Wreck"), 1);
    EXPECT_TRUE(rig.wreck->active_in_hierarchy());
    // The wreck has to leave the turret's hierarchy, or it would go down with its parent.
    EXPECT_EQ(rig.wreck->transform().parent(), nullptr);
    EXPECT_NEAR(engine::distance(rig.wreck->transform().position(), {40, 5.2f, -20}), 0, 1e-4f);
    engine::Object* boom = rig.first("ExplosionAnim_0");
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->transform().local_scale(), (engine::Vec3{2, 2, 2}));
    EXPECT_EQ(boom->transform().position(), (engine::Vec3{40, 5, -20}));
    // The explosion clears itself away within this time, while the wreck stays.
    rig.seconds(2.1f);
    EXPECT_EQ(rig.count("ExplosionAnim_0"), 0);
    EXPECT_EQ(rig.count("Wreck"), 1);
}

TEST(Turel, TwoHitsInOneStepAfterItsFallReportItOnce) {
    TurretRig rig;
    rig.place_player({0, 20, 3000}); // far: no burst, and the mission stays open
    rig.seconds(1.1f);
    // Registration made the count 1, so it is now 2. One reported fall leaves 1; reporting both
    // hits would leave 0 and end the mission.
    rig.controller->maxEnemy += 1; // another enemy keeps the mission open
    rig.turret->Kill(1.1f);
    // No frame runs between the two calls, so this hit reaches a turret that has already fallen.
    rig.turret->Kill(0.2f);
    rig.frames(1);
    EXPECT_EQ(rig.controller->maxEnemy, 1);
    EXPECT_EQ(rig.count("ExplosionAnim_0"), 1);
}

} // namespace
} // namespace game::testing
