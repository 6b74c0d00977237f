// Enemy fighters: armour in 32-bit steps, the report once, the wreck, the
// feelers, the AI's decisions, attack steering and the escort's speed.

#include "FighterRig.hpp"

#include "game/combat/BulletTargets.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace game::testing {
namespace {

// Shared start point near the middle of the patrol area. Tests that care about height or distance
// from the middle pick their own spot.
const engine::Vec3 centre{1000, 100, 1000};

// Angle between two directions of any length, in degrees. Rounding can push the cosine of nearly
// parallel vectors just past 1, where acos gives NaN and the comparisons would fail, hence the
// clamp.
float degrees_between(engine::Vec3 a, engine::Vec3 b) {
    float c = engine::dot(a.normalized(), b.normalized());
    return std::acos(std::clamp(c, -1.0f, 1.0f)) * 57.2958f;
}

// Drives hits through bullet_targets, the way a bullet's contact arrives, and checks that the
// mission hears of the kill once. The first frame must run before the hits, since by then the
// fighter has been counted in maxEnemy.
TEST(Enemi, FiveBulletsLeaveItAliveAndTheSixthShootsItDownOnce) {
    FighterRig rig;
    Fighter f = rig.fighter(centre);
    rig.first_frame(f);
    ASSERT_EQ(rig.controller->maxEnemy, 1);
    for (int i = 0; i < 5; ++i)
        bullet_targets::hit(true, f.body->object());
    // Five subtractions of 0.2f from 1 in 32-bit floats do not reach zero. They give 0.8, 0.6,
    // 0.40000004, 0.20000003 and then 2^-25, which is this value. Doing the sum in double or
    // comparing with a tolerance would move the kill to another bullet.
    EXPECT_FLOAT_EQ(f.enemi->armor, 2.98023224e-8f);
    EXPECT_GT(f.enemi->armor, 0);
    EXPECT_FALSE(f.enemi->kill);
    EXPECT_EQ(rig.controller->Score, 0);
    bullet_targets::hit(true, f.body->object());
    EXPECT_TRUE(f.enemi->kill);
    EXPECT_TRUE(f.object->transform().find("Smoke")->object().active_self());
    EXPECT_EQ(rig.controller->Score, 2);
    EXPECT_EQ(rig.controller->kills, 1);
    // Armour goes on falling after the kill, so damage is still counted on a wreck. Another bullet
    // and a Kill of 1.1 take it below -1, yet Score stays 2 and kills stays 1.
    bullet_targets::hit(true, f.body->object());
    f.enemi->Kill(1.1f);
    EXPECT_LT(f.enemi->armor, -1);
    EXPECT_EQ(rig.controller->Score, 2);
    EXPECT_EQ(rig.controller->kills, 1);
}

// The first argument of hit tells whose bullet it is; with false the armour must stay exactly 1,
// not merely close to it.
TEST(Enemi, EnemyBulletsDoNotHurtFighters) {
    FighterRig rig;
    Fighter f = rig.fighter(centre);
    rig.first_frame(f);
    bullet_targets::hit(false, f.body->object());
    EXPECT_EQ(f.enemi->armor, 1);
}

// The fighter is turned a quarter to face +X, so a push or spin applied along world axes instead
// of its own would fail the checks below.
TEST(Enemi, AShotDownFighterTumblesDownAndIsGoneTenSecondsLater) {
    FighterRig rig;
    Fighter f = rig.fighter(centre, engine::Quat::euler(0, 90, 0));
    rig.first_frame(f);
    rig.seconds(1.1f);
    ASSERT_TRUE(f.enemi->rb);
    EXPECT_TRUE(f.enemi->rb->is_kinematic);
    // The Ref turns false when the object is destroyed, while f.object is a raw pointer that would
    // dangle. That is why the end of the wreck is checked through it.
    engine::Ref<engine::Object> wreck = *f.object;
    // Nose and wing are read before Kill, because the tumble turns the object as soon as frames
    // run. Velocity and spin are then compared before the next frame lets drag and gravity act.
    engine::Vec3 nose = f.object->transform().forward();
    engine::Vec3 wing = f.object->transform().right();
    f.enemi->Kill(1.1f);
    EXPECT_FALSE(f.enemi->rb->is_kinematic);
    EXPECT_FLOAT_EQ(f.enemi->rb->drag, 1);
    EXPECT_LT(engine::distance(f.enemi->rb->velocity(), nose * 20), 1e-3f);
    EXPECT_LT(engine::distance(f.enemi->rb->angular_velocity_radians(), wing * 10), 1e-3f);
    float height = f.object->transform().position().y;
    rig.seconds(9.9f);
    // Guards the next line, which goes through the raw pointer and needs the wreck to exist still.
    // The clock stands at 9.9 s after the kill here and at 10.1 s for the final check.
    ASSERT_TRUE(wreck);
    EXPECT_LT(f.object->transform().position().y, height - 5);
    rig.seconds(0.2f);
    EXPECT_FALSE(wreck);
}

// DataBase::atacPlayer is static and outlives the rig. It is zeroed first so that the result does
// not depend on earlier tests, and again at the end so that later ones do not inherit the 1.
TEST(Enemi, AShotDownAttackerGivesItsPlaceInTheAttackBack) {
    FighterRig rig;
    DataBase::atacPlayer = 0;
    Fighter f = rig.fighter(centre, engine::Quat::identity(), true);
    rig.first_frame(f);
    f.enemi->Kill(1.1f);
    EXPECT_EQ(DataBase::atacPlayer, 1);
    DataBase::atacPlayer = 0;
}

// Unlike a shot-down fighter, this one leaves no wreck and adds no score. The explosion is checked
// 4.92 s and 5.12 s after GroundKill, on either side of its five seconds.
TEST(Enemi, GroundKillLeavesAnExplosionForFiveSecondsAndReportsNothing) {
    FighterRig rig;
    Fighter f = rig.fighter(centre);
    rig.first_frame(f);
    engine::Ref<engine::Object> fighter = *f.object;
    f.enemi->GroundKill();
    rig.frames(1);
    EXPECT_FALSE(fighter);
    EXPECT_EQ(rig.controller->Score, 0);
    ASSERT_EQ(rig.count_named("Fighter explosion"), 1);
    EXPECT_EQ(rig.world.find("Fighter explosion")->transform().rotation(), engine::Quat::identity());
    rig.seconds(4.9f);
    EXPECT_EQ(rig.count_named("Fighter explosion"), 1);
    rig.seconds(0.2f);
    EXPECT_EQ(rig.count_named("Fighter explosion"), 0);
}

// One obstacle near a fighter, with the feeler strengths and the turn it should cause. The wall's
// position is its centre, so half its thickness is added to the distance of the face that the ray
// meets.
struct FeelerCase {
    const char* name;
    engine::Vec3 wall_at; // from the fighter, which faces +Z
    engine::Vec3 wall_size;
    // Strengths grow as the obstacle gets nearer: a side wall 10 along the ray gives 1, one 5
    // along it gives 1.5. A feeler that touches nothing stays at 0.
    float down, left, right;
    engine::Vec3 turn; // pitch, yaw, roll of the first step
    // Makes gtest print the case name instead of the raw bytes of the struct.
    friend void PrintTo(const FeelerCase& c, std::ostream* os) { *os << c.name; }
};

class Feelers : public ::testing::TestWithParam<FeelerCase> {};

// One frame is enough: the feelers are cast and the turn applied in the same step. A rotationSpeed
// of 0 shows that the goal is held off while something is touched.
TEST_P(Feelers, TurnAwayFromWhatTheyTouchAndHoldOffTheGoal) {
    const FeelerCase& c = GetParam();
    FighterRig rig;
    engine::Vec3 at{1000, 60, 1000};
    rig.wall("", at + c.wall_at, c.wall_size);
    Fighter f = rig.fighter(at);
    f.enemi->Q = engine::Quat::euler(0, 90, 0); // a goal it must not turn to yet
    rig.frames(1);
    // Ray hits land within the physics engine's collision margin.
    EXPECT_NEAR(f.enemi->down, c.down, 5e-3f);
    EXPECT_NEAR(f.enemi->left, c.left, 5e-3f);
    EXPECT_NEAR(f.enemi->right, c.right, 5e-3f);
    EXPECT_EQ(f.enemi->rotationSpeed, 0);
    // Built from the measured strengths, not the table's, so the ray's small error cancels out and
    // the rotation can be held to 1e-6. Pitch is minus down, which lifts the nose; a wall on the
    // left yaws right and rolls by the opposite sign.
    engine::Quat turned = engine::Quat::euler(-f.enemi->down, f.enemi->left - f.enemi->right,
                                              f.enemi->right - f.enemi->left);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 and
    // its absolute value is compared.
    EXPECT_NEAR(std::abs(engine::dot(f.object->transform().rotation(), turned)), 1, 1e-6f);
    // Checks the table's turn as well, more loosely, because here the ray error of up to 5e-3 does
    // count.
    EXPECT_LT(engine::angle(turned, engine::Quat::euler(c.turn)), 0.02f);
}

// A feeler d units along its ray: down (0, -1, 1.5) drops 0.5547 d; the sides
// (±1, 0, 2) reach 0.4472 d across.
INSTANTIATE_TEST_SUITE_P(
    Walls, Feelers,
    ::testing::Values(FeelerCase{"floorTenAway", {0, -5.547f - 5, 0}, {400, 10, 400}, 0.5f, 0, 0,
                                 {-0.5f, 0, 0}},
                      FeelerCase{"leftWallTenAway", {-4.472f - 5, 0, 0}, {10, 400, 400}, 0, 1, 0,
                                 {0, 1, -1}},
                      FeelerCase{"rightWallFiveAway", {2.236f + 5, 0, 0}, {10, 400, 400}, 0, 0, 1.5f,
                                 {0, -1.5f, 1.5f}}),
    CaseName());

// With rotationSpeed 1 and a frame of 0.02 s the share is 0.02 of the gap. Interpolating
// quaternions this way turns the nose about 1.6 degrees towards a goal 90 degrees off.
TEST(Enemi, WithClearFeelersItClosesTheStepsShareOfTheGapToItsGoal) {
    FighterRig rig;
    Fighter f = rig.fighter({1000, 60, 1000});
    engine::Quat goal = engine::Quat::euler(0, 90, 0);
    f.enemi->Q = goal;
    rig.frames(1);
    EXPECT_EQ(f.enemi->rotationSpeed, 1);
    engine::Quat expected = engine::lerp(engine::Quat::identity(), goal, 0.02f);
    EXPECT_NEAR(std::abs(engine::dot(f.object->transform().rotation(), expected)), 1, 1e-6f);
}

// The check stops at 2.9 s, before the first decision at about 4 s. At speed 7 the fighter has
// then covered 20.3 units along +Z.
TEST(Enemi, BeforeItsFirstDecisionAPatrollerFliesStraight) {
    FighterRig rig;
    Fighter f = rig.fighter({1000, 60, 1000});
    rig.seconds(2.9f);
    EXPECT_EQ(f.object->transform().rotation(), engine::Quat::identity());
    EXPECT_NEAR(f.object->transform().position().z, 1000 + 7 * 2.9f, 0.05f);
}

// Starts 600 units from the centre. The goal was fixed at the decision and is compared up to two
// frames later; the 0.28 units flown since then shift the bearing by far less than the one degree
// allowed.
TEST(Enemi, FarFromTheCentreEveryDecisionHeadsBack) {
    FighterRig rig;
    Fighter f = rig.fighter({1600, 100, 1000});
    rig.seconds(4.04f); // the AI starts after 1 s and decides 3 s later
    engine::Vec3 goal = f.enemi->Q * engine::Vec3::forward();
    EXPECT_LT(degrees_between(goal, centre - f.object->transform().position()), 1);
}

// The wall's near face starts 59 units ahead and faces the fighter squarely. After 4 s at speed 7
// about 31 units remain, inside the fifty. The goal then keeps the yaw of 30 but drops the dive of
// 10 degrees.
TEST(Enemi, SomethingWithinFiftyAheadMakesTheGoalLevelFlightOnItsHeading) {
    FighterRig rig;
    engine::Quat heading = engine::Quat::euler(10, 30, 0);
    engine::Vec3 at{1000, 150, 1000};
    rig.wall("", at + heading * engine::Vec3{0, 0, 60}, {300, 300, 2}).transform().set_rotation(heading);
    Fighter f = rig.fighter(at, heading);
    rig.seconds(4.04f); // the AI starts after 1 s and decides 3 s later
    engine::Vec3 e = f.enemi->Q.euler_angles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.y, 30, 0.01f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
}

TEST(Enemi, InsideTheSphereTheAIDrawsAHeadingWithinItsRanges) {
    FighterRig rig;
    Fighter f = rig.fighter({1000, 150, 1000});
    rig.seconds(4.04f); // the AI starts after 1 s and decides 3 s later
    engine::Vec3 e = f.enemi->Q.euler_angles();
    // Euler angles come back in the range 0 to 360, so a pitch of -10 reads as 350. Both angles
    // are folded to -180 to 180 before the range checks, whose 0.01 of slack covers the trip
    // through the quaternion.
    float pitch = e.x > 180 ? e.x - 360 : e.x;
    float turn = e.y > 180 ? e.y - 360 : e.y;
    EXPECT_GE(pitch, -10.01f);
    EXPECT_LE(pitch, 19.01f);
    EXPECT_GE(turn, -90.01f);
    EXPECT_LE(turn, 89.01f);
    // Zero lies inside both ranges above, so a goal that was not drawn could pass them. An
    // all-zero quaternion is ruled out separately.
    EXPECT_NE(f.enemi->Q, (engine::Quat{0, 0, 0, 0}));
}

// An attacker does not wait for the patroller's decision at 4 s. The half degree allows for the
// fighter's own movement in the step that set the goal. After the first second its speed goes from
// 7 to 8 and the AI sequence has stopped.
TEST(Enemi, AnAttackerAimsAtThePlayerFromItsFirstStepAndSpeedsUpAfterASecond) {
    FighterRig rig;
    Fighter f = rig.fighter({1000, 80, 1100}, engine::Quat::identity(), true);
    rig.frames(1);
    engine::Vec3 player = rig.controller->playerPlan->position();
    engine::Vec3 goal = f.enemi->Q * engine::Vec3::forward();
    EXPECT_LT(degrees_between(goal, player - f.object->transform().position()), 0.5f);
    EXPECT_EQ(f.enemi->speed, 7);
    rig.seconds(1.02f);
    EXPECT_EQ(f.enemi->speed, 8);
    EXPECT_FALSE(f.enemi->aiSequence.running());
}

TEST(Enemi, AnEscortSlowsAsItClosesOnItsStation) {
    FighterRig rig;
    engine::Object& airliner = rig.world.create_object("A380 bot");
    airliner.transform().set_position({1000, 120, 1000});
    // The escort role is set on the template because the clone takes its fields from there. It is
    // cleared straight after, so that a later clone is not an escort too.
    Fighter f = [&] {
        auto* e = rig.fighter_template->get_component<Enemi>();
        e->kortech = true;
        Fighter made = rig.fighter({1010, 120, 990});
        e->kortech = false;
        return made;
    }();
    rig.frames(1);
    ASSERT_TRUE(f.enemi->airbus);
    // The rig cloned this fighter with atacPlayer false, so the escort role itself must have set
    // it during the first frame.
    EXPECT_TRUE(f.enemi->atacPlayer);
    EXPECT_EQ(f.enemi->target, f.enemi->airbus);
    airliner.transform().set_position({1005, 120, 1000}); // the station moves with it
    rig.frames(1);
    float away = engine::distance(f.object->transform().position(), f.enemi->airbus->position());
    EXPECT_NEAR(f.enemi->speed, away, 1e-4f);
    // The fighter is about 5 from airbus but about 11.2 from the airliner, so airbus is a point
    // beside the airliner and not its centre. Close in, speed equals the distance left.
    EXPECT_NEAR(away, 5, 0.2f);
    // Some 90 units from its station the escort flies at 12, not at a speed equal to the distance.
    airliner.transform().set_position({1100, 120, 1000});
    rig.seconds(1.1f); // the role's speed of 8 does not hold
    EXPECT_EQ(f.enemi->speed, 12);
}

// A rocket as the fighter sees it: where it is and what it homes on.
struct StandInRocket : HomingRocket {
    // Stores the new aim and ignores the second argument. The evasion tests read target afterwards
    // to see whether a flare has drawn the rocket off.
    void GetData(engine::Ref<engine::Transform> _target, float) override { target = _target; }
};

// A patrolling fighter with a rocket 100 behind its start point and already homing on it.
// first_frame has to come before launch, since it puts the flare template in place.
struct EvadeRig : FighterRig {
    EvadeRig() {
        f = fighter(centre);
        first_frame(f);
        seconds(1.1f); // patrolling, its AI running
        engine::Object& r = world.create_object("Rocket");
        r.transform().set_position(centre + engine::Vec3{0, 0, -100});
        rocket = r.add_component<StandInRocket>();
        rocket->target = f.object->transform();
    }
    // As the player's launch tells the fighter.
    void launch() { f.enemi->Worning(controller->playerPlan, rocket); }
    Fighter f;
    engine::Ref<StandInRocket> rocket;
};

// The rocket stands still while the fighter flies on, so the gap is about 115 when the first check
// finds no flare. Moving it to 49 behind starts the evasion within two frames: the patrol AI
// stops, the player becomes the target and the first flare drops.
TEST(Evasion, TheFighterWaitsForTheRocketToCloseWithinFifty) {
    EvadeRig rig;
    rig.launch();
    rig.seconds(1);
    EXPECT_EQ(rig.count_named("Flare"), 0);
    EXPECT_EQ(rig.f.enemi->speed, 7);
    rig.rocket->transform().set_position(rig.f.object->transform().position() +
                                         engine::Vec3{0, 0, -49});
    rig.frames(2);
    EXPECT_EQ(rig.count_named("Flare"), 1);
    EXPECT_EQ(rig.f.enemi->speed, 8);
    EXPECT_FALSE(rig.f.enemi->aiSequence.running());
    EXPECT_EQ(rig.f.enemi->target, rig.controller->playerPlan);
    rig.seconds(0.8f);
    EXPECT_EQ(rig.count_named("Flare"), 5);
}

// The rocket is destroyed before the warning, so launch passes an empty Ref. The first flare must
// appear inside that call, with no frame in between.
TEST(Evasion, ARocketGoneEarlyReleasesTheFlaresAtOnce) {
    EvadeRig rig;
    rig.world.destroy(rig.rocket->object());
    rig.frames(1);
    rig.launch();
    EXPECT_EQ(rig.count_named("Flare"), 1);
    engine::Object* first = rig.world.find("Flare");
    EXPECT_EQ(first->transform().position(), rig.f.enemi->LovushkaPos->position());
    EXPECT_EQ(first->transform().rotation(), engine::Quat::identity());
    rig.frames(1);
    // The flare template has gravity off, so the upward speed is still exactly 10 after a frame.
    EXPECT_EQ(first->get_component<engine::Rigidbody>()->velocity(), (engine::Vec3{0, 10, 0}));
    rig.seconds(0.8f);
    EXPECT_EQ(rig.count_named("Flare"), 5);
    // This brings the first flare to 9.92 s, just short of its end. One more second takes even the
    // fifth, released about 0.8 s after the first, past its ten.
    rig.seconds(9.1f);
    EXPECT_EQ(rig.count_named("Flare"), 5);
    rig.seconds(1);
    EXPECT_EQ(rig.count_named("Flare"), 0); // each lives 10 s
}

// Whether a flare draws the rocket is random, so 40 seeds are tried and the rule about the last
// flare is checked on those where one did.
TEST(Evasion, AtMostOneFlareTakesTheRocketAndNeverTheLast) {
    int decoyed = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        EvadeRig rig;
        rig.world.system<engine::Random>()->reseed(seed);
        rig.rocket->transform().set_position(centre);
        rig.launch();
        // Filled in the order the flares appear, by looking every 0.2 s, so the last entry is the
        // last flare. The pointers stay valid because flares outlive this loop by far.
        std::vector<engine::Transform*> flares;
        for (int i = 0; i < 5; ++i) {
            rig.seconds(0.2f);
            for (const auto& o : rig.world.objects())
                if (o->name() == "Flare" && std::find(flares.begin(), flares.end(), &o->transform()) == flares.end())
                    flares.push_back(&o->transform());
        }
        ASSERT_EQ(flares.size(), 5u);
        engine::Transform* aim = rig.rocket->target.get();
        // The rocket still homes on the fighter, so no flare took it in this run.
        if (aim == &rig.f.object->transform()) continue;
        ++decoyed;
        auto at = std::find(flares.begin(), flares.end(), aim);
        ASSERT_NE(at, flares.end());
        EXPECT_NE(at, flares.end() - 1);
    }
    // The expected count is 16 of 40. The wide bounds catch a chance that is far too low or too
    // high without depending on the exact draws.
    EXPECT_GT(decoyed, 4);  // 2 in 5 on average
    EXPECT_LT(decoyed, 30);
}

} // namespace
} // namespace game::testing
