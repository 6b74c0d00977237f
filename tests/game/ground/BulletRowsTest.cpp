// What real bullets do to the ground objects: each row's tag, where the
// behaviour is looked for, its camp and its damage.

#include "tests/game/combat/BulletRig.hpp"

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

// Turns a pointer to a float field into a Receiver. A row cannot hold a component, since the world
// does not exist yet when the table is built, so it holds this function, which adds T once called
// and returns the address of that field. The address is good only while the component lives.
template <class T>
Receiver receiver(float T::*armour) {
    return [armour](engine::Object& holder) { return &(holder.add_component<T>().*armour); };
}

struct RowCase {
    const char* name;
    Receiver add;
    const char* tag;
    bool on_parent; // the receiver sits on the collider's parent
    bool air;       // a player's bullet
    // What the field drops by after one bullet. 0 means the shot is ignored, though the bullet
    // still bursts.
    float loss;
    friend void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }
};

class GroundBulletRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(GroundBulletRows, DamageWhomTheirRowNames) {
    const RowCase& c = GetParam();
    BulletRig rig;
    register_ground_components(engine::component_registry());
    engine::Collider& target = rig.volume(c.tag, {0, 0, 0});
    engine::Object* holder = &target.object();
    // The tag stays on the collider that is hit; only the receiver goes on the parent. This tells
    // behaviours looked up from the parent apart from those expected on the collider itself.
    if (c.on_parent) {
        holder = &rig.world.create_object("Holder");
        target.transform().set_parent(&holder->transform());
    }
    float* armour = c.add(*holder);
    // Lets the component start before its value is noted, so anything it sets up in its first
    // frame is not counted as damage.
    rig.frames(1);
    float before = *armour;
    rig.fire(c.air, {0, 0, -40});
    rig.frames(20);
    EXPECT_EQ(rig.effects(), 1) << "the bullet bursts either way";
    EXPECT_NEAR(before - *armour, c.loss, 1e-6f);
}

// Rows come in contrasting groups. Building, rock and emplacement are hit through the parent,
// while the tunnel and the base are not. The base reverses the camps: an enemy bullet takes 1 from
// it and a player's bullet nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, GroundBulletRows,
    ::testing::Values(
        RowCase{"building", receiver(&BuildCrash::armor), "Home", false, true, 0.07f},
        RowCase{"buildingPart", receiver(&BuildCrash::armor), "Home", true, true, 0.07f},
        RowCase{"buildingEnemyShot", receiver(&BuildCrash::armor), "Home", false, false, 0},
        RowCase{"buildingUntagged", receiver(&BuildCrash::armor), "Untagged", false, true, 0},
        RowCase{"rockUntaggedPart", receiver(&Rock::armor), "Untagged", true, true, 0.2f},
        RowCase{"rockEnemyShot", receiver(&Rock::armor), "Untagged", false, false, 0},
        RowCase{"emplacementPart", receiver(&Nav::armor), "Enemy", true, true, 0.2f},
        RowCase{"emplacementEnemyShot", receiver(&Nav::armor), "Enemy", false, false, 0},
        RowCase{"tunnel", receiver(&Tunel::armor), "Enemy", false, true, 0.2f},
        RowCase{"tunnelOnParent", receiver(&Tunel::armor), "Enemy", true, true, 0},
        RowCase{"dummy", receiver(&Balvanka::armor), "Enemy", false, true, 0.2f},
        RowCase{"dummyWrongTag", receiver(&Balvanka::armor), "EnemyBody", false, true, 0},
        RowCase{"turret", receiver(&Turel::Armor), "Enemy", false, true, 0.2f},
        RowCase{"turretEnemyShot", receiver(&Turel::Armor), "Enemy", false, false, 0},
        RowCase{"baseEnemyShot", receiver(&Strategic::damage), "Base", false, false, 1},
        RowCase{"basePlayerShot", receiver(&Strategic::damage), "Base", false, true, 0},
        RowCase{"baseOnParent", receiver(&Strategic::damage), "Base", true, false, 0}),
    CaseName());

// Both bullets reach the target in one physics step.
TEST(GroundBulletRows, TwoBulletsOnASpinningTargetInOneStepCountOneKill) {
    BulletRig rig;
    register_ground_components(engine::component_registry());
    auto& mission = rig.world.create_object("AirplanController").add_component<AirplanController>();
    mission.maxEnemy = 1; // another enemy keeps the mission open
    engine::Collider& target = rig.volume("Enemy", {0, 0, 0});
    auto& spinner = target.object().add_component<Tunel>();
    // More than one bullet's 0.2 and less than two: the first leaves 0.1 and the second takes it
    // below zero.
    spinner.armor = 0.3f;
    rig.frames(1);
    // The target added itself to the count in its first frame, 1 + 1 = 2.
    ASSERT_EQ(mission.maxEnemy, 2);
    // The same distance and speed but one unit apart sideways, so both arrive together and neither
    // is in the other's way.
    rig.fire(true, {-0.5f, 0, -40});
    rig.fire(true, {0.5f, 0, -40});
    rig.frames(20);
    EXPECT_EQ(rig.effects(), 2);
    // One kill takes the count from 2 to 1; counting the target once for each bullet would give 0.
    EXPECT_EQ(mission.maxEnemy, 1);
}

} // namespace
} // namespace game::testing
