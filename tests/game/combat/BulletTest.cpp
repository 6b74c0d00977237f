// Bullets: straight flight at every frame rate, the collider's tenth of a
// second, the lifetime, the volumes they fly through and the burst.

#include "BulletRig.hpp"

#include "engine/math/Quat.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// Fires bullets cloned from the rig's templates and checks them by counting frames: the distance
// flown, when the collider comes on, and when shot and effect disappear. Contact rules are checked
// by calling on_trigger_enter with a volume far away, which the flight cannot touch by itself. A
// shot may be gone after a frame, so tests that outlast it hold a Ref and ask that instead.
class BulletFlight : public ::testing::TestWithParam<float> {};

TEST_P(BulletFlight, CoversSpeedPlusOneHundredASecondAlongItsNose) {
    float fps = GetParam();
    BulletRig rig;
    Bullet& shot = rig.fire(true, {0, 10, 0}, engine::Quat::euler(0, 90, 0)); // nose along +X
    // Adding 0.5 before the cast rounds the rate, so one second of frames runs. The template's
    // speed of 150 plus 100 gives 250 units; one frame at 144 a second covers about 1.7, so the
    // 0.5 tolerance catches a frame lost or doubled.
    rig.frames(static_cast<int>(fps + 0.5f), 1 / fps);
    engine::Vec3 p = shot.transform().position();
    EXPECT_NEAR(p.x, 250, 0.5f);
    EXPECT_NEAR(p.y, 10, 1e-3f);
    EXPECT_NEAR(p.z, 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Rates, BulletFlight, ::testing::Values(30.0f, 50.0f, 60.0f, 144.0f));

TEST(Bullet, APausedFrameMovesNothing) {
    BulletRig rig;
    Bullet& shot = rig.fire(true, {0, 10, 0});
    rig.frames(2);
    engine::Vec3 before = shot.transform().position();
    rig.world.clock().set_time_scale(0);
    rig.frames(5);
    EXPECT_EQ(shot.transform().position(), before);
}

TEST(Bullet, ItsColliderComesOnATenthOfASecondAfterTheClone) {
    BulletRig rig;
    rig.volume("Terrain", {0, 0, 0});
    Bullet& shot = rig.fire(false, {0, 0, 0});
    // Flight adds 100 to speed, so -100 leaves a net 0.
    shot.speed = -100; // held inside the volume
    auto* box = shot.object().get_component<engine::BoxCollider>();
    engine::Ref<engine::Object> alive = shot.object();
    rig.frames(4); // 0.08 s
    EXPECT_FALSE(box->enabled());
    EXPECT_FALSE(shot.object().is_destroying());
    EXPECT_EQ(rig.effects(), 0);
    rig.frames(3); // the collider is on from 0.1 s and the next step sees the overlap
    EXPECT_FALSE(alive);
    EXPECT_EQ(rig.effects(), 1);
}

TEST(Bullet, ABulletThatMeetsNothingIsGoneAfterFiveSeconds) {
    BulletRig rig;
    engine::Ref<engine::Object> shot = rig.fire(true, {0, 10, 0}).object();
    // 249 frames are 4.98 s and 251 are 5.02 s, one on either side of the limit.
    rig.frames(249);
    EXPECT_TRUE(shot);
    rig.frames(2);
    EXPECT_FALSE(shot);
}

struct ContactCase {
    const char* name;
    bool air;
    const char* tag;
    bool bursts;
    friend void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }
};

class BulletContact : public ::testing::TestWithParam<ContactCase> {};

TEST_P(BulletContact, PassesThroughItsVolumesAndBurstsOnAnythingElse) {
    const ContactCase& c = GetParam();
    BulletRig rig;
    Bullet& shot = rig.fire(c.air, {0, 10, 0});
    rig.frames(6);
    shot.on_trigger_enter(rig.volume(c.tag));
    EXPECT_EQ(shot.object().is_destroying(), c.bursts);
    EXPECT_EQ(rig.effects(), c.bursts ? 1 : 0);
    if (!c.bursts) return;
    // Read before the next frame, which removes the shot being destroyed.
    engine::Vec3 burst_at = shot.transform().position();
    rig.frames(1);
    engine::Object* effect = rig.world.find("Effect");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().position(), burst_at);
    EXPECT_EQ(effect->transform().rotation(), engine::Quat::identity());
    // With the frame above this makes 49, or 0.98 s; two more reach 1.02 s.
    rig.frames(48);
    EXPECT_EQ(rig.effects(), 1);
    rig.frames(2); // the effect lives 1 s
    EXPECT_EQ(rig.effects(), 0);
}

// The camps part at EnemyBody: a player's shot bursts on it, an enemy's flies through. A player's
// shot also passes its own kind, while an enemy's bursts on one.
INSTANTIATE_TEST_SUITE_P(
    Tags, BulletContact,
    ::testing::Values(ContactCase{"playerRadar", true, "Radar", false},
                      ContactCase{"playerDome", true, "Cupol", false},
                      ContactCase{"playerFinish", true, "Finish", false},
                      ContactCase{"playerOwnBullet", true, "Bulet Air", false},
                      ContactCase{"playerCorona", true, "Corona", false},
                      ContactCase{"playerTerrain", true, "Terrain", true},
                      ContactCase{"playerUntagged", true, "", true},
                      ContactCase{"playerEnemyBody", true, "EnemyBody", true},
                      ContactCase{"playerOnPlayer", true, "Player", true},
                      ContactCase{"enemyRadar", false, "Radar", false},
                      ContactCase{"enemyPlayerBullet", false, "Bulet Air", false},
                      ContactCase{"enemyCorona", false, "Corona", false},
                      ContactCase{"enemyThroughEnemies", false, "EnemyBody", false},
                      ContactCase{"enemyGround", false, "Ground", true},
                      ContactCase{"enemyOwnKind", false, "enemy bulet", true}),
    CaseName());

TEST(Bullet, TwoObjectsTouchedInOneStepEachGetTheirBurst) {
    BulletRig rig;
    Bullet& shot = rig.fire(true, {0, 10, 0});
    rig.frames(6);
    shot.on_trigger_enter(rig.volume("Terrain"));
    // The shot is already being destroyed here, yet it still makes a second effect; no frame runs
    // between the two calls.
    shot.on_trigger_enter(rig.volume("Home"));
    EXPECT_EQ(rig.effects(), 2);
}

} // namespace
} // namespace game::testing
