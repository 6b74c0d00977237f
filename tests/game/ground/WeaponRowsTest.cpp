// What the weapons do to the ground objects: each row's tag, where the
// behaviour is looked for, the bullet's camp and the damage, for real bullets
// and for the rows a rocket runs on its contact.

#include "tests/game/combat/BulletRig.hpp"

#include "game/combat/RocketTargets.hpp"
#include "game/ground/Balvanka.hpp"
#include "game/ground/BuildCrash.hpp"
#include "game/ground/GroundComponents.hpp"
#include "game/ground/Nav.hpp"
#include "game/ground/Rock.hpp"
#include "game/ground/Strategic.hpp"
#include "game/ground/Tunel.hpp"
#include "game/ground/Turel.hpp"
#include "game/mission/AirplanController.hpp"
#include "tests/CaseName.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace game::testing {
namespace {

// Adds the receiver to `holder` and tells where its armour (or health) is.
using Receiver = std::function<float*(engine::Object& holder)>;

// Turns a pointer to a member into a row's receiver: T is deduced from it, so a row needs only
// &Nav::armor. The component is added when the function is called, not when the row is built,
// which lets the table exist before any world does. The pointer it returns points into that
// component and is good only as long as the component lives.
template <class T>
Receiver receiver(float T::*armour) {
    return [armour](engine::Object& holder) { return &(holder.add_component<T>().*armour); };
}

enum class Shot { player_bullet, enemy_bullet, rocket };

struct RowCase {
    const char* name;
    Receiver add;
    const char* tag;
    bool on_parent; // the receiver sits on the collider's parent
    Shot shot;
    // How much the receiver's value must drop; 0 means that the shot has to leave it alone.
    float loss;
    friend void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }
};

class GroundWeaponRows : public ::testing::TestWithParam<RowCase> {};

// Each row builds one tagged collider, puts the receiver on it or on its parent, lets one weapon
// hit and compares the value before and after. A row with no loss still has its hit, so it proves
// that the target was refused and not missed.
TEST_P(GroundWeaponRows, DamageWhomTheirRowNames) {
    const RowCase& c = GetParam();
    BulletRig rig;
    register_ground_components(engine::component_registry());
    engine::Collider& target = rig.volume(c.tag, {0, 0, 0});
    engine::Object* holder = &target.object();
    // The tag stays on the collider while the receiver goes to an object above it. Such a row
    // passes with a loss only if the weapon also looks for the behaviour on the parent.
    if (c.on_parent) {
        holder = &rig.world.create_object("Holder");
        target.transform().set_parent(&holder->transform());
    }
    float* armour = c.add(*holder);
    // The receiver gets its first frame before the value is read, so anything it sets up at its
    // start is not mistaken for damage.
    rig.frames(1);
    float before = *armour;
    if (c.shot == Shot::rocket) {
        // Runs the rocket's rows directly on the collider's object, without a flight or a burst,
        // so there is no effect to count here.
        rocket_targets::hit(target.object());
    } else {
        // The bullet starts 40 units in front of the target, and the 20 frames give it time to
        // arrive.
        rig.fire(c.shot == Shot::player_bullet, {0, 0, -40});
        rig.frames(20);
        EXPECT_EQ(rig.effects(), 1) << "the bullet bursts either way";
    }
    // After a rocket no frame runs before this read. That matters when the hit brings the receiver
    // down, as 1.1 does to a turret, because the pointer leads into the component.
    EXPECT_NEAR(before - *armour, c.loss, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GroundWeaponRows,
    ::testing::Values(
        RowCase{"building", receiver(&BuildCrash::armor), "Home", false, Shot::player_bullet,
                0.07f},
        RowCase{"buildingPart", receiver(&BuildCrash::armor), "Home", true, Shot::player_bullet,
                0.07f},
        RowCase{"buildingEnemyShot", receiver(&BuildCrash::armor), "Home", false,
                Shot::enemy_bullet, 0},
        RowCase{"buildingUntagged", receiver(&BuildCrash::armor), "Untagged", false,
                Shot::player_bullet, 0},
        RowCase{"rockUntaggedPart", receiver(&Rock::armor), "Untagged", true, Shot::player_bullet,
                0.2f},
        RowCase{"rockEnemyShot", receiver(&Rock::armor), "Untagged", false, Shot::enemy_bullet, 0},
        RowCase{"emplacementPart", receiver(&Nav::armor), "Enemy", true, Shot::player_bullet, 0.2f},
        RowCase{"emplacementEnemyShot", receiver(&Nav::armor), "Enemy", false, Shot::enemy_bullet,
                0},
        RowCase{"tunnel", receiver(&Tunel::armor), "Enemy", false, Shot::player_bullet, 0.2f},
        RowCase{"tunnelOnParent", receiver(&Tunel::armor), "Enemy", true, Shot::player_bullet, 0},
        RowCase{"dummy", receiver(&Balvanka::armor), "Enemy", false, Shot::player_bullet, 0.2f},
        RowCase{"dummyWrongTag", receiver(&Balvanka::armor), "EnemyBody", false,
                Shot::player_bullet, 0},
        RowCase{"turret", receiver(&Turel::Armor), "Enemy", false, Shot::player_bullet, 0.2f},
        RowCase{"turretEnemyShot", receiver(&Turel::Armor), "Enemy", false, Shot::enemy_bullet, 0},
        RowCase{"baseEnemyShot", receiver(&Strategic::damage), "Base", false, Shot::enemy_bullet,
                1},
        RowCase{"basePlayerShot", receiver(&Strategic::damage), "Base", false, Shot::player_bullet,
                0},
        RowCase{"baseOnParent", receiver(&Strategic::damage), "Base", true, Shot::enemy_bullet, 0},
        RowCase{"emplacementRocket", receiver(&Nav::armor), "Enemy", true, Shot::rocket, 2},
        RowCase{"tunnelRocket", receiver(&Tunel::armor), "Enemy", false, Shot::rocket, 1.1f},
        RowCase{"tunnelRocketOnParent", receiver(&Tunel::armor), "Enemy", true, Shot::rocket, 0},
        RowCase{"dummyRocket", receiver(&Balvanka::armor), "Enemy", false, Shot::rocket, 1.1f},
        RowCase{"turretRocket", receiver(&Turel::Armor), "Enemy", false, Shot::rocket, 1.1f},
        RowCase{"turretRocketWrongTag", receiver(&Turel::Armor), "Home", false, Shot::rocket, 0},
        RowCase{"buildingPartRocket", receiver(&BuildCrash::armor), "Home", true, Shot::rocket,
                2.1f},
        RowCase{"rockRocket", receiver(&Rock::armor), "Untagged", false, Shot::rocket, 0},
        RowCase{"baseRocket", receiver(&Strategic::damage), "Base", false, Shot::rocket, 0}),
    CaseName());

// Both bullets reach the target in one physics step.
TEST(GroundWeaponRows, TwoBulletsOnASpinningTargetInOneStepCountOneKill) {
    BulletRig rig;
    register_ground_components(engine::component_registry());
    auto& mission = rig.world.create_object("AirplanController").add_component<AirplanController>();
    mission.maxEnemy = 1; // another enemy keeps the mission open
    engine::Collider& target = rig.volume("Enemy", {0, 0, 0});
    auto& spinner = target.object().add_component<Tunel>();
    // It takes both bullets to bring the target down: 0.3 less 0.2 leaves 0.1, and the second
    // takes it to -0.1.
    spinner.armor = 0.3f;
    rig.frames(1);
    // The target added itself to the count on its first frame: the 1 set by hand plus its own
    // makes 2.
    ASSERT_EQ(mission.maxEnemy, 2);
    // Both start at the same distance, half a unit to either side of the centre, so that they
    // arrive together.
    rig.fire(true, {-0.5f, 0, -40});
    rig.fire(true, {0.5f, 0, -40});
    rig.frames(20);
    EXPECT_EQ(rig.effects(), 2);
    // A fall reported by each bullet would leave 0 here.
    EXPECT_EQ(mission.maxEnemy, 1);
}

TEST(GroundWeaponRows, TheTwentiethEnemyBulletBringsABaseDownAndFailsTheMission) {
    BulletRig rig;
    register_ground_components(engine::component_registry());
    auto& mission = rig.world.create_object("AirplanController").add_component<AirplanController>();
    engine::Collider& bunker = rig.volume("Base", {0, 0, 0});
    auto& base = bunker.object().add_component<Strategic>();
    // Fires one enemy bullet and waits until it has landed, so the hits are counted one after
    // another.
    auto shoot = [&] {
        rig.fire(false, {0, 0, -40});
        rig.frames(12);
    };
    for (int shot = 0; shot < 19; ++shot)
        shoot();
    // Each hit takes 1, so 19 hits leaving 1 means that the base starts at 20.
    ASSERT_EQ(base.damage, 1);
    EXPECT_FALSE(mission.reLoad);
    shoot();
    // The rig names its target "Volume", so a failed search shows that the object has left the
    // world.
    EXPECT_EQ(rig.world.find("Volume"), nullptr) << "the base is gone";
    EXPECT_TRUE(mission.reLoad);
    // The request to reload is up as soon as the base falls; the outcome is given another 50
    // frames.
    rig.frames(50);
    EXPECT_EQ(mission.outcome, AirplanController::Outcome::failed);
}

} // namespace
} // namespace game::testing
