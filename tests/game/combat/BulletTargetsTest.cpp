// Whom bullets damage: each camp's rows in order, several rows for one
// collider, and the player's aircraft hit once by a real enemy bullet.

#include "BulletRig.hpp"

#include "engine/physics/BoxCollider.hpp"
#include "game/combat/BulletTargets.hpp"
#include "tests/game/aircraft/AircraftRig.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::testing {
namespace {

// Stand-ins for receivers of other folders, noting what reached them.
struct Noted {
    std::vector<std::string>* log = nullptr;
};
struct Emplacement : engine::Behaviour, Noted {};
struct Turret : engine::Behaviour, Noted {};
struct Station : engine::Behaviour, Noted {};

template <class T>
std::function<void(T&)> note(const char* what) {
    return [what](T& target) { target.log->push_back(what); };
}

// Test rows in slots that other folders fill; emptied again afterwards.
class BulletRows : public ::testing::Test {
  protected:
    void SetUp() override {
        using namespace bullet_targets;
        set(PlayerBulletTarget::Rock, in_parents<Emplacement>(nullptr, note<Emplacement>("rock")));
        set(PlayerBulletTarget::Emplacement,
            in_parents<Emplacement>("Enemy", note<Emplacement>("emplacement")));
        set(PlayerBulletTarget::Turret, on_object<Turret>("Enemy", note<Turret>("turret")));
        set(EnemyBulletTarget::Base, on_object<Station>("Base", note<Station>("base")));
    }
    void TearDown() override {
        using namespace bullet_targets;
        set(PlayerBulletTarget::Rock, {});
        set(PlayerBulletTarget::Emplacement, {});
        set(PlayerBulletTarget::Turret, {});
        set(EnemyBulletTarget::Base, {});
    }

    // An "Enemy" collider carrying a turret under a parent with an emplacement.
    engine::Collider& turret_on_emplacement() {
        engine::Object& mount = rig.world.create_object("Mount");
        mount.add_component<Emplacement>().log = &log;
        engine::Collider& gun = rig.volume("Enemy");
        gun.transform().set_parent(&mount.transform());
        gun.object().add_component<Turret>().log = &log;
        return gun;
    }

    BulletRig rig;
    std::vector<std::string> log;
};

TEST_F(BulletRows, OneColliderMatchingSeveralRowsDamagesEachInOrder) {
    engine::Collider& gun = turret_on_emplacement();
    rig.fire(true, {0, 10, 0}).on_trigger_enter(gun);
    EXPECT_EQ(log, (std::vector<std::string>{"rock", "emplacement", "turret"}));
}

TEST_F(BulletRows, TagOnlyRowsLookOnTheObjectAndOnlyAtTheirTag) {
    engine::Collider& untagged = rig.volume("");
    untagged.object().add_component<Turret>().log = &log;
    engine::Object& mount = rig.world.create_object("Mount");
    mount.add_component<Emplacement>().log = &log;
    untagged.transform().set_parent(&mount.transform());
    rig.fire(true, {0, 10, 0}).on_trigger_enter(untagged);
    EXPECT_EQ(log, (std::vector<std::string>{"rock"})); // the rock row ignores the tag
}

TEST_F(BulletRows, EnemyBulletsDamageOnlyTheirOwnCampsTargets) {
    engine::Collider& gun = turret_on_emplacement();
    engine::Collider& base = rig.volume("Base");
    base.object().add_component<Station>().log = &log;
    rig.fire(false, {0, 10, 0}).on_trigger_enter(gun);
    rig.fire(false, {0, 10, 0}).on_trigger_enter(base);
    rig.fire(true, {0, 10, 0}).on_trigger_enter(base);
    EXPECT_EQ(log, (std::vector<std::string>{"base"}));
}

// The aircraft rig with the aircraft's two colliders, as its templates carry
// them: a solid body and a larger trigger around it.
struct TargetAircraft : AircraftRig {
    TargetAircraft() : AircraftRig(RigOptions{}.at({0, 50, 0}).held()) {
        auto& solid = aircraft->add_component<engine::BoxCollider>();
        solid.size = {0.6f, 0.4f, 0.9f};
        auto& trigger = aircraft->add_component<engine::BoxCollider>();
        trigger.is_trigger = true;
        trigger.size = {1.2f, 0.7f, 1.2f};
        frames(1);
        register_combat_components(engine::component_registry());
    }
};

TEST(EnemyBullet, HitsThePlayersAircraftOnceThroughBothItsColliders) {
    TargetAircraft rig;
    ASSERT_GT(rig.plane->_damage, 0);
    float armour = rig.plane->_armor;
    BulletRig shots; // its templates only; the shot flies in the aircraft's world
    rig.world.clone(*shots.enemy_bullet, rig.aircraft->transform().position() + engine::Vec3{0, 0, -30},
                    engine::Quat::identity());
    rig.seconds(0.5f);
    EXPECT_FLOAT_EQ(rig.plane->_armor, armour - rig.plane->_damage);
    EXPECT_TRUE(rig.aircraft->active_self()); // the aircraft passes through enemy bullets
}

} // namespace
} // namespace game::testing
