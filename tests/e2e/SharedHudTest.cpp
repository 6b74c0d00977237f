// Every level scene places the mission controller with its HUD from the one
// "Mission controller" template, so a change to the HUD is made once: no
// scene holds a canvas or a controller of its own, and what a scene needs of
// its own is kept as an override.

#include "engine/data/Resources.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/SceneContract.hpp"

#include "tests/e2e/ShippedTypes.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::filesystem::path data_dir = STORMWING_DATA_DIR;
constexpr const char* shared_template = "Mission controller";

struct LevelCase {
    const char* scene;
    bool playerEnd; // "Otum" ends its mission its own way
};

// The component types an entry and its children give, by type name.
void count_types(const nlohmann::json& entry, const std::string& type, int& found) {
    for (const auto& component : entry.value("components", nlohmann::json::array()))
        if (component.value("type", "") == type) found += 1;
    for (const auto& child : entry.value("children", nlohmann::json::array()))
        count_types(child, type, found);
}

// Each object below `root` by its path, with its component count, in order.
std::vector<std::string> outline(const engine::Transform& root, const std::string& path = "") {
    std::vector<std::string> lines;
    for (engine::Transform* child : root.children()) {
        std::string at = path + "/" + child->object().name();
        lines.push_back(at + " " + std::to_string(child->object().components().size()) +
                        (child->object().active_self() ? " on" : " off"));
        for (std::string& below : outline(*child, at))
            lines.push_back(std::move(below));
    }
    return lines;
}

class SharedHud : public ::testing::TestWithParam<LevelCase> {
  protected:
    static void SetUpTestSuite() { e2e::register_shipped_types(data_dir); }
    engine::Resources resources{data_dir};
};

TEST_P(SharedHud, TheSceneFileHoldsNoHudOrControllerOfItsOwn) {
    std::ifstream in(resources.scene_file(GetParam().scene));
    nlohmann::json scene = nlohmann::json::parse(in);
    int placed = 0, canvases = 0, controllers = 0;
    for (const auto& entry : scene["objects"]) {
        if (entry.value("template", "") == shared_template) {
            placed += 1;
            continue;
        }
        count_types(entry, "Canvas", canvases);
        count_types(entry, "AirplanController", controllers);
    }
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(canvases, 0);
    EXPECT_EQ(controllers, 0);
}

TEST_P(SharedHud, TheLoadedHudIsTheTemplatesWiredToTheScenesOwnController) {
    std::unique_ptr<engine::World> world = resources.load_scene(GetParam().scene);
    std::vector<game::AirplanController*> controllers =
        world->find_objects_of_type<game::AirplanController>();
    ASSERT_EQ(controllers.size(), 1u);
    game::AirplanController& mission = *controllers.front();
    engine::Transform* hud = mission.transform().find("HUD");
    ASSERT_NE(hud, nullptr);
    EXPECT_NE(hud->object().get_component<engine::Canvas>(), nullptr);

    engine::Object* original = resources.template_named(shared_template);
    ASSERT_NE(original, nullptr);
    engine::Transform* original_hud = original->transform().find("HUD");
    ASSERT_NE(original_hud, nullptr);
    EXPECT_EQ(outline(*hud), outline(*original_hud));

    // The clone's references stay in the scene: the panels it shows are its own.
    ASSERT_TRUE(mission.pausePanel);
    EXPECT_TRUE(mission.pausePanel->transform().is_child_of(*hud));
    ASSERT_TRUE(mission.missionFailed);
    EXPECT_TRUE(mission.missionFailed->transform().is_child_of(*hud));
    // What the template cannot know: the scene's landing zone and its ending.
    ASSERT_TRUE(mission._sar);
    EXPECT_EQ(&mission._sar->world(), world.get());
    EXPECT_EQ(mission._sar->name(), game::name::SarEnter);
    EXPECT_EQ(mission.playerEnd, GetParam().playerEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SharedHud,
    ::testing::Values(LevelCase{game::scene::Level1, false}, LevelCase{game::scene::Level2, false},
                      LevelCase{game::scene::Level3, false}, LevelCase{game::scene::Level4, false},
                      LevelCase{game::scene::Otum, true}, LevelCase{game::scene::Galaxy, false}),
    [](const ::testing::TestParamInfo<LevelCase>& info) {
        std::string name = info.param.scene;
        std::erase(name, ' ');
        return name;
    });

} // namespace
