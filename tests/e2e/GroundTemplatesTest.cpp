// The shipped ground templates, cloned into a small live world with the
// registries the game uses: each carries the hierarchy its behaviour expects
// and works from it.

#include "engine/data/Resources.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/platform/SceneManager.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/WorldSprite.hpp"
#include "game/combat/Bullet.hpp"
#include "game/ground/Balvanka.hpp"
#include "game/ground/BuildCrash.hpp"
#include "game/ground/Nav.hpp"
#include "game/ground/Rock.hpp"
#include "game/ground/Strategic.hpp"
#include "game/ground/Tunel.hpp"
#include "game/ground/Turel.hpp"

#include "tests/e2e/ShippedTypes.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Places clones of ground templates at the origin, lets simulated time pass in fixed 0.02 s
// frames, then hits them through their Kill methods and reads the outcome. The fixture supplies
// what the behaviours share: the data resources, a world with a scene manager, and a tagged player
// object with a box collider. Results are read in two ways, through references held by the placed
// component and by counting the world's objects by name. Types are registered once for the suite,
// before the first fixture is built.
const std::filesystem::path data_dir = STORMWING_DATA_DIR;

class GroundTemplates : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { e2e::register_shipped_types(data_dir); }

    GroundTemplates() {
        world.add_system<engine::SceneManager>(world, resources);
        player.set_tag("Player");
        // Higher than the origin, where the templates are placed: the turret test counts on its
        // target being above the barrel.
        player.transform().set_position({0, 20, 90});
        player.add_component<engine::BoxCollider>().size = {2, 2, 2};
    }
    engine::Object& place(const char* name) {
        engine::Object* original = resources.template_named(name);
        EXPECT_NE(original, nullptr) << name;
        return world.clone(*original, {0, 0, 0}, engine::Quat::identity());
    }
    void seconds(float s) {
        // Rounds to whole frames: 3.1 s times 50 is about 155, and the added 0.5 makes the cast
        // give 155 even if the float product lands just below it.
        for (int i = 0; i < static_cast<int>(s * 50 + 0.5f); ++i)
            world.frame(0.02f);
    }
    // Matches the whole name and leaves out objects already marked for destruction, which can
    // still be in the world's list.
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& o : world.objects())
            n += o->name() == name && !o->is_destroying() ? 1 : 0;
        return n;
    }

    // The declaration order matters: the player is created in the world while the members are
    // being initialised, and the world is destroyed before the resources its scene manager was
    // given.
    engine::Resources resources{data_dir};
    engine::World world;
    engine::Object& player = world.create_object("Player");
};

TEST_F(GroundTemplates, TheTurretAimsItsBarrelFiresTurretBulletsAndLeavesItsWreck) {
    engine::Object& turret = place("Turret");
    auto* turel = turret.get_component<game::Turel>();
    ASSERT_NE(turel, nullptr);
    EXPECT_TRUE(turret.compare_tag("Enemy"));
    // Children are addressed by index here, 0 for the part viz refers to and 2 for the wreck, so
    // reordering them in the template breaks this test.
    EXPECT_TRUE(turel->viz == &turret.transform().child(0));
    ASSERT_TRUE(turel->glux);
    EXPECT_TRUE(turel->glux->parent() == turel->viz.get());
    EXPECT_FALSE(turret.transform().child(2).object().active_self()) << "the wreck waits";
    // 275 frames. The count covers bullets still in the world, so a change to the firing rate or
    // to the bullets' lifetime can alter it.
    seconds(5.5f);
    EXPECT_EQ(count("Turel Bulet"), 5);
    // Angles are read as wrapped to 0..360, so a barrel raised by 10 degrees gives 350 rather than
    // -10.
    float pitch = turel->glux->local_euler_angles().x;
    EXPECT_GT(pitch, 180) << "the barrel is raised toward the player above it";
    engine::Object& wreck = turret.transform().child(2).object();
    // This single hit has to be enough. The later active_in_hierarchy check also fails if a parent
    // of the wreck was switched off along with the intact turret.
    turel->Kill(1.1f);
    seconds(0.1f);
    EXPECT_TRUE(wreck.active_in_hierarchy());
    EXPECT_EQ(count("ExplosionAnim_0"), 1);
}

TEST_F(GroundTemplates, TurretBulletsAreEnemyShotsThatFly) {
    // Read from the template itself rather than a clone, so the collider is seen in its stored
    // state, before a frame has run.
    engine::Object* original = resources.template_named("Turel Bulet");
    ASSERT_NE(original, nullptr);
    auto* bullet = original->get_component<game::Bullet>();
    ASSERT_NE(bullet, nullptr);
    EXPECT_FALSE(bullet->Air);
    ASSERT_NE(original->get_component<engine::Collider>(), nullptr);
    EXPECT_FALSE(original->get_component<engine::Collider>()->enabled());
}

TEST_F(GroundTemplates, TheEmplacementFiresAtThePlayerAndSmokesWhenDestroyed) {
    // Brings the target from about 92 units away to about 50 before the emplacement is placed.
    player.transform().set_position({0, 5, 50});
    engine::Object& emplacement = place("Nav 1");
    auto* nav = emplacement.get_component<game::Nav>();
    ASSERT_NE(nav, nullptr);
    EXPECT_TRUE(emplacement.compare_tag("Enemy"));
    seconds(3.1f);
    EXPECT_EQ(count("Bulet"), 1);
    ASSERT_TRUE(nav->smooke);
    EXPECT_FALSE(nav->smooke->is_playing());
    // No frame runs between these hits and the checks below, so the second hit must start the
    // smoke and create the explosion within the call itself.
    for (int i = 0; i < 2; ++i)
        nav->Kill(2);
    EXPECT_TRUE(nav->smooke->is_playing());
    EXPECT_EQ(count("explosion new 1"), 1);
}

TEST_F(GroundTemplates, TheBaseTurnsItsAntennaAndShowsItsHealth) {
    engine::Object& base = place("Base");
    auto* strategic = base.get_component<game::Strategic>();
    ASSERT_NE(strategic, nullptr);
    EXPECT_TRUE(base.compare_tag("Base"));
    ASSERT_NE(base.get_component<engine::Collider>(), nullptr);
    seconds(0.5f);
    EXPECT_TRUE(strategic->antera == &base.transform().child(2));
    ASSERT_TRUE(strategic->_damage);
    auto* bar = strategic->_damage->object().get_component<engine::WorldSprite>();
    ASSERT_NE(bar, nullptr);
    strategic->Kill();
    EXPECT_FLOAT_EQ(strategic->_damage->local_scale().x, 0.95f);
    EXPECT_EQ(bar->color, strategic->col);
    ASSERT_TRUE(strategic->beton);
    // Shows that cloning redirected the reference: one that still pointed into the template would
    // not be under this base.
    EXPECT_TRUE(strategic->beton->transform().is_child_of(base.transform()));
}

TEST_F(GroundTemplates, TheBuildingCollapsesIntoPiecesAndDebrisWithBodies) {
    engine::Object& building = place("Building");
    auto* crash = building.get_component<game::BuildCrash>();
    ASSERT_NE(crash, nullptr);
    EXPECT_TRUE(building.compare_tag("Home"));
    EXPECT_NE(building.get_component<engine::MeshCollider>(), nullptr);
    engine::Object& collapsed = building.transform().child(0).object();
    EXPECT_FALSE(collapsed.active_self());
    seconds(0.1f);
    crash->Kill(2.1f);
    seconds(0.1f);
    EXPECT_GE(collapsed.get_components_in_children<engine::Rigidbody>().size(), 4u);
    // The debris is looked up in the world by name, while the collapsed pieces are reached through
    // the building's own first child.
    engine::Object* debris = world.find("Zibil");
    ASSERT_NE(debris, nullptr);
    EXPECT_GE(debris->get_components_in_children<engine::Rigidbody>().size(), 4u);
    EXPECT_EQ(count("explosion new 1"), 1);
}

TEST_F(GroundTemplates, DummiesRocksAndSpinningTargetsCarryWhatBulletsLookFor) {
    engine::Object& dummy = place("Dummy");
    auto* balvanka = dummy.get_component<game::Balvanka>();
    ASSERT_NE(balvanka, nullptr);
    EXPECT_TRUE(dummy.compare_tag("Enemy"));
    EXPECT_NE(dummy.get_component<engine::Collider>(), nullptr);
    engine::Object& rock = place("Rock");
    EXPECT_NE(rock.get_component<game::Rock>(), nullptr);
    EXPECT_NE(rock.get_component<engine::Collider>(), nullptr);
    engine::Object& target = place("Spinning target");
    // The behaviour may sit below the root, so the tag and the collider are checked on the object
    // that carries it, not on the clone's root.
    auto* tunel = target.get_component_in_children<game::Tunel>();
    ASSERT_NE(tunel, nullptr);
    EXPECT_TRUE(tunel->object().compare_tag("Enemy"));
    EXPECT_NE(tunel->object().get_component<engine::Collider>(), nullptr);
    seconds(0.1f);
    ASSERT_TRUE(balvanka->rb);
    ASSERT_TRUE(balvanka->smooke);
    balvanka->Kill(0.2f);
    EXPECT_TRUE(balvanka->smooke->active_self());
}

} // namespace
