// The mission controller's notice line.

#include "game/mission/AirplanController.hpp"

#include "engine/scene/World.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(AirplanController, SarShowsThreeNoticesForFourSecondsEach) {
    engine::World world;
    engine::Object& line = world.create_object("worning_text");
    auto& text = world.create_object("Text", &line.transform()).add_component<engine::Text>();
    line.set_active(false);
    auto& controller = world.create_object("Controller").add_component<AirplanController>();
    controller.worning_text = line;

    for (const char* notice : {"one", "two", "three"}) {
        controller.Sar(notice);
        EXPECT_TRUE(line.active_self());
        EXPECT_EQ(text.text, notice);
        for (int i = 0; i < 210; ++i)
            world.frame(0.02f); // 4.2 s
        EXPECT_FALSE(line.active_self()) << notice;
    }
    controller.Sar("four");
    EXPECT_FALSE(line.active_self());
    EXPECT_EQ(text.text, "three");
    EXPECT_EQ(controller.sarKrakelCout, 4);
}

} // namespace
} // namespace game
