// A fighter's hit body (inert 4 s, its tag rules, the dome exit) and radar
// (guns from each muzzle, the alarm raised and cleared once, the cone).

#include "FighterRig.hpp"

#include "game/combat/FighterSpawner.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// Puts fighters at a fixed spot and checks how a contact travels through them: the hit body judges
// the tag, then marks the fighter killed, blows it up or sends it back to patrol, while the radar
// raises the alarm count in the controller and fires. Score, alarm and carrier requests show the
// result outside the fighter. Most contacts are handed to the parts directly once first_frame has
// run; the test of the first four seconds leaves them to the physics.
const engine::Vec3 centre{1000, 100, 1000};

struct BodyCase {
    const char* name;
    const char* tag;
    bool blown_up; // gone at once, with the ground explosion
    bool counted;  // reported shot down: two points
    friend void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }
};

class HitBody : public ::testing::TestWithParam<BodyCase> {};

TEST_P(HitBody, TurnsContactsIntoExplosionsAndKills) {
    const BodyCase& c = GetParam();
    FighterRig rig;
    Fighter f = rig.fighter(centre);
    rig.first_frame(f);
    // A Ref, because a blown up fighter is gone after the next frame and the pointers in f must
    // not be used then; kill is therefore read before that frame.
    engine::Ref<engine::Object> fighter = *f.object;
    f.body->on_trigger_enter(rig.wall(c.tag, {0, 500, 0}, {1, 1, 1}));
    EXPECT_EQ(f.enemi->kill, c.counted);
    EXPECT_EQ(rig.controller->Score, c.counted ? 2 : 0);
    rig.frames(1);
    EXPECT_EQ(!fighter, c.blown_up);
    EXPECT_EQ(rig.count_named("Fighter explosion"), c.blown_up ? 1 : 0);
}

// Ground and Terrain remove the fighter at once, but of the two just Terrain scores. Player, Home
// and no tag score 2 while the object still exists a frame later.
INSTANTIATE_TEST_SUITE_P(
    Tags, HitBody,
    ::testing::Values(BodyCase{"ground", "Ground", true, false},
                      BodyCase{"terrain", "Terrain", true, true},
                      BodyCase{"radar", "Radar", false, false},
                      BodyCase{"target", "Target", false, false},
                      BodyCase{"dome", "Cupol", false, false},
                      BodyCase{"finish", "Finish", false, false},
                      BodyCase{"otherFighter", "EnemyBody", false, false},
                      BodyCase{"rocket", "Raket", false, false},
                      BodyCase{"corona", "Corona", false, false},
                      BodyCase{"playerBullet", "Bulet Air", false, false},
                      BodyCase{"enemyBullet", "enemy bulet", false, false},
                      BodyCase{"player", "Player", false, true},
                      BodyCase{"building", "Home", false, true},
                      BodyCase{"untagged", "", false, true}),
    CaseName());

TEST(HitBody, AFighterInsideABuildingIsUnharmedForFourSeconds) {
    FighterRig rig;
    // The building reaches 150 units each way from the fighter's start, so the fighter is still
    // inside when its box comes on, and the kill must come from the overlap itself.
    rig.wall("Home", centre, {300, 300, 300});
    Fighter f = rig.fighter(centre);
    rig.seconds(3.9f);
    EXPECT_FALSE(f.body_box->enabled());
    EXPECT_FALSE(f.enemi->kill);
    rig.seconds(0.2f);
    EXPECT_TRUE(f.body_box->enabled());
    EXPECT_TRUE(f.enemi->kill);
    EXPECT_EQ(rig.controller->Score, 2);
}

TEST(HitBody, LeavingTheDomeSendsTheFighterBackToPatrol) {
    FighterRig rig;
    Fighter f = rig.fighter(centre, engine::Quat::identity(), true);
    rig.first_frame(f);
    rig.seconds(1.1f);
    // Speed 8 with no sequence running is the state the dome exit has to change; without it the 7
    // below would prove nothing.
    ASSERT_EQ(f.enemi->speed, 8);
    ASSERT_FALSE(f.enemi->aiSequence.running());
    f.body->on_trigger_exit(rig.wall("Terrain", {0, 500, 0}, {1, 1, 1}));
    EXPECT_EQ(f.enemi->speed, 8); // only the dome counts
    f.body->on_trigger_exit(rig.wall("Cupol", {0, 500, 0}, {1, 1, 1}));
    EXPECT_EQ(f.enemi->speed, 7);
    EXPECT_TRUE(f.enemi->aiSequence.running());
}

// A carrier that counts the replacements its fighters ask for.
struct CountingCarrier : FighterSpawner {
    int asked = 0;
    // Adds up the counts instead of creating fighters, so one request for two and two requests for
    // one look the same.
    void InstantEnemi(int count) override { asked += count; }
};

struct LossCase {
    const char* name;
    bool shot_down_first;
    const char* then_touches; // null: nothing
    int replacements;
    friend void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }
};

class CarrierReplacements : public ::testing::TestWithParam<LossCase> {};

TEST_P(CarrierReplacements, AFighterLostAsksItsCarrierAsOftenAsItsPartSays) {
    const LossCase& c = GetParam();
    FighterRig rig;
    Fighter f = rig.fighter(centre);
    rig.first_frame(f);
    auto& carrier = rig.world.create_object("Carrier").add_component<CountingCarrier>();
    f.enemi->nlo = carrier;
    if (c.shot_down_first) f.enemi->Kill(1.1f);
    if (c.then_touches) f.body->on_trigger_enter(rig.wall(c.then_touches, {0, 500, 0}, {1, 1, 1}));
    EXPECT_EQ(carrier.asked, c.replacements);
}

// Being shot down or hitting the ground asks for one each, yet the ground after a kill adds none:
// 1, not 2. Terrain alone asks for 2.
INSTANTIATE_TEST_SUITE_P(
    Losses, CarrierReplacements,
    ::testing::Values(LossCase{"shotDown", true, nullptr, 1},
                      LossCase{"ground", false, "Ground", 1},
                      LossCase{"terrainTwice", false, "Terrain", 2},
                      LossCase{"shotDownThenGround", true, "Ground", 1}),
    CaseName());

// The rig's aircraft with a collider, as the radar sees it.
engine::Collider& player_collider(FighterRig& rig) {
    // Call it once per test, since each call adds another box to the aircraft.
    engine::Object& plane = rig.controller->playerPlan->object();
    auto& box = plane.add_component<engine::BoxCollider>();
    box.is_trigger = true;
    return box;
}

TEST(Radar, FiresFromEachMuzzleEveryHalfSecondWhileThePlayerIsInside) {
    FighterRig rig;
    Fighter f = rig.fighter(centre);
    rig.first_frame(f);
    engine::Collider& player = player_collider(rig);
    f.radar->on_trigger_enter(player);
    f.radar->on_trigger_enter(player); // a second entry while inside is ignored
    EXPECT_EQ(rig.controller->trivogEnemi, 1);
    EXPECT_TRUE(f.radar->cone->active_self());
    // 0.48 s is just short of the first half second; 0.04 s more makes 0.52 s, and two muzzles
    // give 2 shots. By 1.02 s there are 4.
    rig.seconds(0.48f);
    EXPECT_EQ(rig.count_named("Shot"), 0);
    rig.seconds(0.04f);
    ASSERT_EQ(rig.count_named("Shot"), 2);
    engine::Transform& guns = *f.radar->weaponParent;
    engine::Vec3 aim = rig.controller->playerPlan->position() - guns.position();
    // Above 0.999 means the guns point within about 2.6 degrees of the aircraft.
    EXPECT_GT(engine::dot(guns.forward(), aim.normalized()), 0.999f);
    rig.seconds(0.5f);
    EXPECT_EQ(rig.count_named("Shot"), 4);
    f.radar->on_trigger_exit(player);
    EXPECT_EQ(rig.controller->trivogEnemi, 0);
    EXPECT_FALSE(f.radar->cone->active_self());
    rig.seconds(1);
    EXPECT_EQ(rig.count_named("Shot"), 4);
}

TEST(Radar, ShotDownWithThePlayerInsideItFallsSilentAndClearsItsAlarm) {
    FighterRig rig;
    Fighter a = rig.fighter(centre);
    Fighter b = rig.fighter(centre + engine::Vec3{30, 0, 0});
    rig.first_frame(a);
    rig.first_frame(b);
    engine::Collider& player = player_collider(rig);
    a.radar->on_trigger_enter(player);
    b.radar->on_trigger_enter(player);
    EXPECT_EQ(rig.controller->trivogEnemi, 2);
    b.radar->on_trigger_exit(player);
    EXPECT_EQ(rig.controller->trivogEnemi, 1);
    // The player has not left this radar, so the kill itself must take its alarm off the count,
    // from 1 to 0.
    a.enemi->Kill(1.1f);
    EXPECT_EQ(rig.controller->trivogEnemi, 0);
    EXPECT_FALSE(a.radar_volume->enabled());
    EXPECT_FALSE(a.radar->cone->active_self());
    // Twice the firing interval, so a radar still firing would show.
    rig.seconds(1);
    EXPECT_EQ(rig.count_named("Shot"), 0);
}

} // namespace
} // namespace game::testing
