// The shipped scenes load whole with what their missions need: "Otum" with
// its pipe, the crawlers that carry a "Target" toward it and no exit portal;
// "Galaxy" with its platform, carriers and asteroid rings; "Level 3" with the
// mountain that hides the UFO base; "Level 4" with its portal, carriers and
// the UFO base's fixtures.

#include "engine/data/Resources.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/World.hpp"
#include "game/base/Asteroid.hpp"
#include "game/base/Cupol.hpp"
#include "game/base/Korona.hpp"
#include "game/base/NLO.hpp"
#include "game/base/PalasaLight.hpp"
#include "game/base/Piramid.hpp"
#include "game/base/PortaTruba.hpp"
#include "game/base/Prpur.hpp"
#include "game/base/Tarakan.hpp"
#include "game/hangar/LevelScenes.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/SceneContract.hpp"

#include "tests/e2e/ShippedTypes.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>

namespace {

const std::filesystem::path data_dir = STORMWING_DATA_DIR;

class ShippedScene : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { e2e::register_shipped_types(data_dir); }

    engine::Resources resources{data_dir};
};

// Every level the hangar offers has its scene, and the scene loads whole
// (each scene once: the levels share five).
TEST_F(ShippedScene, EveryLevelFromZeroToAHundredLoadsItsScene) {
    std::set<std::string> scenes;
    for (int level = 0; level <= 100; ++level)
        scenes.insert(game::scene_for_level(level));
    EXPECT_EQ(scenes.size(), 5u); // "Level 1" to "Level 4" and "Otum"
    for (const std::string& scene : scenes) {
        std::unique_ptr<engine::World> world;
        EXPECT_NO_THROW(world = resources.load_scene(scene)) << scene;
        EXPECT_NE(world, nullptr) << scene;
    }
}

TEST_F(ShippedScene, OtumHasThePipeTargetsOnTheirWayAndNoPortal) {
    std::unique_ptr<engine::World> world = resources.load_scene(game::scene::Otum);
    EXPECT_EQ(world->find_objects_of_type<game::PortaTruba>().size(), 1u);
    EXPECT_EQ(world->find(game::name::Portal), nullptr);
    ASSERT_NE(world->find(game::name::StatrPosition), nullptr);
    auto* controller = world->find_object_of_type<game::AirplanController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->playerEnd);
    std::vector<engine::Object*> targets = world->find_objects_with_tag(game::tag::Target);
    EXPECT_EQ(targets.size(), world->find_objects_of_type<game::Tarakan>().size());
    for (engine::Object* target : targets)
        EXPECT_NE(target->get_component_in_parent<game::Tarakan>(), nullptr);
    EXPECT_GE(world->find_objects_with_tag(game::tag::Point).size(), 2u);
}

// The pipe scrolls its two surfaces' main textures: each has one whose rows
// differ, so the moving offset shows.
TEST_F(ShippedScene, OtumsPipeHasTexturesItsScrollMoves) {
    std::unique_ptr<engine::World> world = resources.load_scene(game::scene::Otum);
    auto* pipe = world->find_object_of_type<game::PortaTruba>();
    ASSERT_NE(pipe, nullptr);
    const auto* body = pipe->object().get_component<engine::MeshRenderer>();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(pipe->rend2);
    for (const engine::MeshRenderer* surface :
         std::initializer_list<const engine::MeshRenderer*>{body, pipe->rend2.get()}) {
        SCOPED_TRACE(surface->object().name());
        ASSERT_TRUE(surface->shared_material());
        auto texture = surface->shared_material()->texture(game::property::MainTex);
        ASSERT_TRUE(texture);
        std::set<std::uint8_t> reds;
        for (int y = 0; y < texture->height; ++y)
            reds.insert(texture->pixels[static_cast<std::size_t>(y * texture->width * 4)]);
        EXPECT_GT(reds.size(), 4u);
    }
}

TEST_F(ShippedScene, GalaxyHasAGroundPlatformCarriersAndAsteroidRings) {
    std::unique_ptr<engine::World> world = resources.load_scene(game::scene::Galaxy);
    ASSERT_NE(world->find(game::name::StatrPosition), nullptr);
    EXPECT_NE(world->find_with_tag(game::tag::Ground), nullptr);
    EXPECT_NE(world->find_with_tag(game::tag::Cupol), nullptr);
    EXPECT_GE(world->find_objects_of_type<game::NLO>().size(), 1u);
    EXPECT_GE(world->find_objects_of_type<game::Asteroid>().size(), 1u);
    EXPECT_EQ(world->find(game::name::Portal), nullptr);
}

// A rocket's touch on the mountain tells the player of the base inside: its
// collider is on the object named so.
TEST_F(ShippedScene, Level3HidesTheCarrierInTheMountainBase) {
    std::unique_ptr<engine::World> world = resources.load_scene(game::scene::Level3);
    engine::Object* mountain = world->find(game::name::SarBaza);
    ASSERT_NE(mountain, nullptr);
    EXPECT_NE(mountain->get_component<engine::Collider>(), nullptr);
    EXPECT_NE(world->find(game::name::Portal), nullptr);
    std::vector<game::NLO*> carriers = world->find_objects_of_type<game::NLO>();
    ASSERT_GE(carriers.size(), 1u);
    EXPECT_LT(engine::distance(carriers.front()->transform().position(),
                               mountain->transform().position()),
              120);
}

// Each light strip has the forty lights its band needs.
TEST_F(ShippedScene, Level4HasThePortalCarriersAndTheBasesFixtures) {
    std::unique_ptr<engine::World> world = resources.load_scene(game::scene::Level4);
    EXPECT_NE(world->find(game::name::Portal), nullptr);
    EXPECT_GE(world->find_objects_of_type<game::NLO>().size(), 1u);
    std::vector<game::PalasaLight*> strips = world->find_objects_of_type<game::PalasaLight>();
    ASSERT_GE(strips.size(), 1u);
    for (game::PalasaLight* strip : strips)
        EXPECT_GE(strip->object().get_components_in_children<engine::MeshRenderer>().size(), 40u);
    EXPECT_GE(world->find_objects_of_type<game::Piramid>().size(), 1u);
    EXPECT_GE(world->find_objects_of_type<game::Korona>().size(), 1u);
    EXPECT_GE(world->find_objects_of_type<game::Cupol>().size(), 1u);
    EXPECT_GE(world->find_objects_of_type<game::Prpur>().size(), 1u);
}

} // namespace
