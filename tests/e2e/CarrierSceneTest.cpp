// The shipped carrier, robot and crawler templates and the level scenes that
// hold carriers, loaded from data/ through the registries the game uses.

#include "app/LevelStart.hpp"
#include "app/Runtime.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/data/Resources.hpp"
#include "engine/nav/NavAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/platform/SceneManager.hpp"
#include "game/base/NLO.hpp"
#include "game/base/NloBronya.hpp"
#include "game/base/Robot.hpp"
#include "game/base/Tarakan.hpp"
#include "game/combat/Bullet.hpp"
#include "game/combat/Enemi.hpp"
#include "game/combat/EnemiCollider.hpp"
#include "game/state/SceneContract.hpp"

#include "tests/e2e/ShippedTypes.hpp"
#include "tests/game/FreshPrefsDir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

const std::filesystem::path data_dir = STORMWING_DATA_DIR;

// Looks at templates as loaded, without running them. A test asks shipped() for a template by name
// and then checks the components, children and references that the game code relies on.
class CarrierTemplates : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { e2e::register_shipped_types(data_dir); }
    // Returns a reference, so a test can go on without a null check. A missing template is
    // recorded as a failure and replaced by the bare object "none", on which the test's own
    // component checks then fail instead of a null pointer being followed. ASSERT_NE cannot be
    // used here, as it returns without a value.
    engine::Object& shipped(const char* name) {
        engine::Object* found = resources.template_named(name);
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : empty;
    }
    engine::Resources resources{data_dir};
    engine::World spare{engine::World::Lifecycle::Dormant};
    engine::Object& empty = spare.create_object("none");
};

// Child order is part of the template's contract: child 0 holds the hatches, eight or more, and
// child 1 is the drop point that the scene test below casts its ray from. Reordering the children
// in the data would break both.
TEST_F(CarrierTemplates, TheCarrierHasEightHatchesADropPointAShellAndItsBar) {
    engine::Object& carrier = shipped("NLO");
    auto* nlo = carrier.get_component<game::NLO>();
    ASSERT_NE(nlo, nullptr);
    EXPECT_TRUE(carrier.compare_tag(game::tag::NLO))
        << "rockets find the carrier on its own object";
    EXPECT_NE(carrier.get_component<engine::Collider>(), nullptr);
    // Stops the test here if there are too few children, before child(0) is read.
    ASSERT_GE(carrier.transform().child_count(), 2u);
    EXPECT_GE(carrier.transform().child(0).child_count(), 8u);
    auto* shell = carrier.get_component_in_children<game::NloBronya>();
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(shell->mat);
    // The shell's collider has to be a trigger, so it reports contacts without pushing bodies
    // away.
    EXPECT_TRUE(shell->object().get_component<engine::Collider>()->is_trigger);
    ASSERT_TRUE(nlo->ArmorObj);
    ASSERT_TRUE(nlo->armorImage);
    // The bar image has to sit below ArmorObj in the hierarchy, so that showing or hiding that
    // object takes the bar with it.
    EXPECT_TRUE(nlo->armorImage->is_child_of(*nlo->ArmorObj));
}

// Checks the robot in two halves: first the parts its behaviour needs, with the agent switched off
// until it has landed, then the animator's controller, its triggers and the leg movement in the
// Step clip.
TEST_F(CarrierTemplates, TheRobotWaitsToLandAndItsGaitMovesItsLegs) {
    engine::Object& robot = shipped("Robot");
    auto* walker = robot.get_component<game::Robot>();
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(robot.get_component<engine::Rigidbody>(), nullptr);
    auto* agent = robot.get_component<engine::NavAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FALSE(agent->enabled()) << "the agent waits for the landing";
    ASSERT_TRUE(walker->body);
    EXPECT_TRUE(walker->body->compare_tag(game::tag::Enemy));
    EXPECT_TRUE(walker->weapon);
    EXPECT_GE(walker->bones.size(), 4u);
    auto* animator = robot.get_component<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    const engine::AnimatorController& gait = animator->controller();
    EXPECT_TRUE(gait.problems().empty());
    // find_parameter gives an index, so 0 is a valid find and a negative number means the trigger
    // is absent.
    for (const char* trigger : {game::anim::Idle, game::anim::Land, game::anim::Step})
        EXPECT_GE(gait.find_parameter(trigger), 0) << trigger;
    int step = gait.find_state(game::anim::Step);
    // The index is cast to an unsigned type below; a -1 would turn into a huge number and read far
    // outside the states.
    ASSERT_GE(step, 0);
    const engine::AnimationClip& clip = gait.states[static_cast<std::size_t>(step)].clip;
    EXPECT_TRUE(clip.loop);
    std::set<std::string> moved;
    for (const auto& track : clip.tracks) {
        // A track names its bone by a path from the robot's root. A path that leads nowhere would
        // leave that bone still, so each one is resolved here.
        EXPECT_NE(robot.transform().find(track.target), nullptr) << track.target;
        // A track with a single rotation key holds one pose, so it takes two keys to count as
        // movement. The set keeps a bone with several tracks from being counted twice.
        if (track.rotation.size() > 1) moved.insert(track.target);
    }
    EXPECT_GE(moved.size(), 2u) << "both legs swing";
}

// The fighter must start with its attack flag off, since a launched one is to wait for the
// carrier, and needs an EnemiCollider on itself or below.
TEST_F(CarrierTemplates, TheLaunchedFighterIsTheEnemyFighter) {
    engine::Object& launched = shipped(game::resource::nloPokr);
    auto* fighter = launched.get_component<game::Enemi>();
    ASSERT_NE(fighter, nullptr);
    EXPECT_FALSE(fighter->atacPlayer) << "the carrier gives the attack order";
    EXPECT_NE(launched.get_component_in_children<game::EnemiCollider>(), nullptr);
}

TEST_F(CarrierTemplates, TheCrawlerAndTheRobotsBulletAreWhatTheirRowsExpect) {
    engine::Object& crawler = shipped("Tarakan");
    EXPECT_TRUE(crawler.compare_tag(game::tag::Tarakan));
    auto* tarakan = crawler.get_component<game::Tarakan>();
    ASSERT_NE(tarakan, nullptr);
    EXPECT_TRUE(tarakan->tarakanKill);
    // speed is the distance covered in one step of 0.02 s, and there are 50 of those in a second.
    // The two bounds therefore allow values between 0.04 and 0.4; a speed of 0.16 makes 8 units a
    // second.
    EXPECT_GT(tarakan->speed * 50, 2) << "units a second";
    EXPECT_LT(tarakan->speed * 50, 20) << "units a second";
    int legs = 0;
    // Counts direct children whose names begin with "Leg", so a leg nested deeper, or a part
    // renamed in the data, changes the total.
    for (engine::Transform* part : crawler.transform().children())
        legs += part->object().name().starts_with("Leg") ? 1 : 0;
    EXPECT_EQ(legs, 6);
    auto* shot = shipped(game::resource::BuletRobot).get_component<game::Bullet>();
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(shot->Air) << "an enemy shot, which bases take";
}

// Live, so colliders answer ray casts; nothing is stepped.
class CarrierScene : public ::testing::TestWithParam<const char*> {
  protected:
    static void SetUpTestSuite() { e2e::register_shipped_types(data_dir); }
    // The preference store goes in before the scene is loaded, so a component that reads a save
    // while the scene comes up finds a store, and one in a fresh folder instead of the player's
    // own.
    CarrierScene() {
        world.add_system<engine::PreferenceStore>(prefs_dir);
        world.add_system<engine::SceneManager>(world, resources).load_now(GetParam());
    }
    ~CarrierScene() override { std::filesystem::remove_all(prefs_dir); }
    std::filesystem::path prefs_dir = game::testing::fresh_prefs_dir("carrier_scene");
    engine::Resources resources{data_dir};
    engine::World world;
};

TEST_P(CarrierScene, EveryCarrierDropsItsRobotsOverTerrain) {
    std::vector<game::NLO*> carriers = world.find_objects_of_type<game::NLO>();
    for (game::NLO* nlo : carriers) {
        engine::Vec3 drop = nlo->transform().child(1).position();
        // Casts straight down for up to 2000 units from the drop point. What it meets must be
        // tagged Terrain, so a building or another object under the carrier fails the test as
        // surely as a gap does.
        auto hit = engine::PhysicsWorld::of(world).ray_cast(drop, {0, -1, 0}, 2000);
        // The optional has to hold a hit before the next line looks into it.
        ASSERT_TRUE(hit.has_value()) << "nothing under the drop point";
        EXPECT_TRUE(hit->object->compare_tag(game::tag::Terrain)) << hit->object->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, CarrierScene, ::testing::Values("Level 1", "Level 2"));

// Plays the real game loop without a window: start_level prepares the options' level and names the
// scene, then the runtime is stepped by hand. The fixed seed keeps the random choices the same
// from run to run.
TEST(LevelOneRobots, FromLevel8TheCarrierDropsARobotThatMarchesOnABase) {
    e2e::register_shipped_types(data_dir);
    app::Options options;
    options.level = 8;
    options.progress = 8;
    options.seed = 3;
    options.data_dir = data_dir.string();
    app::Runtime runtime(options, app::RunMode::Headless);
    runtime.load_scene(app::start_level(options, runtime.resources(), runtime.saves()));
    // Advances the game by s seconds in frames of 0.02 s: seconds(15) runs 750 frames and
    // seconds(10) runs 500.
    auto seconds = [&](float s) {
        for (int i = 0; i < static_cast<int>(s * 50); ++i)
            runtime.frame(0.02f);
    };
    seconds(15);
    std::vector<game::Robot*> robots = runtime.world().find_objects_of_type<game::Robot>();
    ASSERT_EQ(robots.size(), 1u) << "level 8 starts with one robot";
    game::Robot& robot = *robots.front();
    // The robot has to be down and have a target before the distance is measured; otherwise the
    // fall would count as walking, or the target would be null.
    ASSERT_TRUE(robot.ground) << "landed";
    ASSERT_TRUE(robot.target);
    EXPECT_TRUE(robot.target->object().compare_tag(game::tag::Base));
    float before = engine::distance(robot.transform().position(), robot.target->position());
    seconds(10);
    float after = engine::distance(robot.transform().position(), robot.target->position());
    // Closing in by more than 30 units in 10 s means over 3 units a second on average, which a
    // robot turning on the spot cannot reach.
    EXPECT_LT(after, before - 30) << "it walks toward the base";
}

// Counts how often each crawler's way point number changes during 80 s of play. At 8 units a
// second that is 640 units, most of one lap.
TEST(Level2, ItsCrawlersDriveTheirLoopOnTheValleyFloor) {
    e2e::register_shipped_types(data_dir);
    app::Options options;
    options.scene = game::scene::Level2;
    options.level = 15;
    options.progress = 15;
    options.seed = 3;
    options.data_dir = data_dir.string();
    app::Runtime runtime(options, app::RunMode::Headless);
    runtime.load_scene(app::start_level(options, runtime.resources(), runtime.saves()));
    std::vector<game::Tarakan*> crawlers = runtime.world().find_objects_of_type<game::Tarakan>();
    ASSERT_FALSE(crawlers.empty());
    // `last` starts at -1, so a crawler's first way point number counts as a change. That is why
    // the test below asks for 4: the first one and three real advances.
    std::vector<int> advances(crawlers.size(), 0), last(crawlers.size(), -1);
    // At 8 units a second a lap of the 720-unit loop takes 90 s.
    for (int frame = 0; frame < 80 * 50; ++frame) {
        // The crawler pointers were collected once before the loop and are read after each frame,
        // so the crawlers have to stay alive for the whole run.
        runtime.frame(0.02f);
        for (std::size_t i = 0; i < crawlers.size(); ++i) {
            if (crawlers[i]->num != last[i]) advances[i] += 1;
            last[i] = crawlers[i]->num;
        }
    }
    for (std::size_t i = 0; i < crawlers.size(); ++i) {
        SCOPED_TRACE(crawlers[i]->object().name());
        EXPECT_GE(advances[i], 4) << "its first way point and three more";
        EXPECT_NEAR(crawlers[i]->transform().position().y, 0, 3) << "on the floor";
    }
}

// Loads the scene as data and runs nothing. The carrier count is exact, while the other counts are
// minimums, so places, bases and points can be added freely.
TEST(Level2, HasOneCarrierItsEmplacementPlacesBasesAndACrawlerLoop) {
    e2e::register_shipped_types(data_dir);
    engine::Resources resources{data_dir};
    std::unique_ptr<engine::World> scene = resources.load_scene(game::scene::Level2);
    EXPECT_EQ(scene->find_objects_of_type<game::NLO>().size(), 1u);
    EXPECT_GE(scene->find_objects_with_tag(game::tag::NavPosition).size(), 11u);
    EXPECT_GE(scene->find_objects_with_tag(game::tag::Base).size(), 1u);
    EXPECT_GE(scene->find_objects_with_tag(game::tag::Point).size(), 3u);
    EXPECT_GE(scene->find_objects_of_type<game::Tarakan>().size(), 1u);
    EXPECT_NE(scene->find(game::name::StatrPosition), nullptr);
    EXPECT_NE(scene->find_with_tag(game::tag::Cupol), nullptr);
}

} // namespace
