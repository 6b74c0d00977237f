// The shipped bonus scenes load whole with what their missions need: "Otum"
// with its pipe, the crawlers that carry a "Target" toward it and no exit
// portal; "Galaxy" with its platform, carriers and asteroid rings.

#include "engine/data/Resources.hpp"
#include "engine/scene/World.hpp"
#include "game/base/Asteroid.hpp"
#include "game/base/NLO.hpp"
#include "game/base/PortaTruba.hpp"
#include "game/base/Tarakan.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/SceneContract.hpp"

#include "tests/e2e/ShippedTypes.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

const std::filesystem::path data_dir = STORMWING_DATA_DIR;

class BonusScene : public ::testing::Test {
  protected:
    // gtest calls this once, before the suite's first fixture is built, so the component types are
    // registered by the time a scene is loaded.
    static void SetUpTestSuite() { e2e::register_shipped_types(data_dir); }

    engine::Resources resources{data_dir};
};

TEST_F(BonusScene, OtumHasThePipeTargetsOnTheirWayAndNoPortal) {
    std::unique_ptr<engine::World> world = resources.load_scene(game::scene::Otum);
    EXPECT_EQ(world->find_objects_of_type<game::PortaTruba>().size(), 1u);
    EXPECT_EQ(world->find(game::name::Portal), nullptr);
    ASSERT_NE(world->find(game::name::StatrPosition), nullptr);
    auto* controller = world->find_object_of_type<game::AirplanController>();
    // ASSERT rather than EXPECT, because the next line reads through the pointer.
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->playerEnd);
    std::vector<engine::Object*> targets = world->find_objects_with_tag(game::tag::Target);
    // Equal counts alone would also pass with a target lying loose in the scene and one crawler
    // lacking its own, so the loop requires a Tarakan up the parent chain of each target as well.
    EXPECT_EQ(targets.size(), world->find_objects_of_type<game::Tarakan>().size());
    for (engine::Object* target : targets)
        EXPECT_NE(target->get_component_in_parent<game::Tarakan>(), nullptr);
    // A lower bound, so the scene can gain points without breaking the test; with fewer than two
    // there would be no leg to travel.
    EXPECT_GE(world->find_objects_with_tag(game::tag::Point).size(), 2u);
}

// Ground and Cupol are looked up by tag, carriers and asteroids by component type, so renaming
// those objects does not affect the test.
TEST_F(BonusScene, GalaxyHasAGroundPlatformCarriersAndAsteroidRings) {
    std::unique_ptr<engine::World> world = resources.load_scene(game::scene::Galaxy);
    ASSERT_NE(world->find(game::name::StatrPosition), nullptr);
    EXPECT_NE(world->find_with_tag(game::tag::Ground), nullptr);
    EXPECT_NE(world->find_with_tag(game::tag::Cupol), nullptr);
    EXPECT_GE(world->find_objects_of_type<game::NLO>().size(), 1u);
    EXPECT_GE(world->find_objects_of_type<game::Asteroid>().size(), 1u);
    EXPECT_EQ(world->find(game::name::Portal), nullptr);
}

} // namespace
