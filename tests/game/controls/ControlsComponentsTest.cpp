/*
 * Loads a scene from JSON text and checks that the controls' fields and references arrive under
 * the names the data uses. The UI and controls types are registered first, the scene text is then
 * turned into a world, and the components are looked up by path below the canvas. No frame is run,
 * so the values are those left by loading, before any component's first frame.
 */
#include "game/controls/ControlsComponents.hpp"
#include "engine/data/Resources.hpp"
#include "engine/scene/AssetRegistry.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiComponents.hpp"
#include "game/controls/AcceleratorJoystick.hpp"
#include "game/controls/Joystick.hpp"
#include "game/controls/Test.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The controls as a game scene's data sets them, by their names.
constexpr const char* scene = R"({"objects": [{
  "name": "Canvas",
  "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [
    {"name": "Joystick",
     "components": [{"type": "RectTransform"}, {"type": "Image"},
       {"type": "Joystick", "fields": {"Radio": 80, "SmoothTime": 0.25, "OnPressScale": 2,
         "Duration": 0.5, "StickRect": "@Canvas/Joystick/Stick",
         "CenterReference": "@Canvas/Joystick/Center"}}],
     "children": [{"name": "Center", "components": [{"type": "RectTransform"}]},
                  {"name": "Stick", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"name": "Tilt", "components": [{"type": "AcceleratorJoystick",
       "fields": {"FirePulemetBitton": "@Canvas/Fire", "FirePulemetBitton2": "@Canvas/Fire2"}}]},
    {"name": "Fire"}, {"name": "Fire2"},
    {"name": "Readout", "components": [{"type": "RectTransform"}, {"type": "Text"},
       {"type": "Test", "fields": {"xyz": "@Canvas/Readout"}}]}
  ]}]})";

TEST(ControlsComponents, DataFilesSetEveryControlByItsOwnNames) {
    // Both registrations come before the load, because the scene mixes UI types with the controls
    // and names them all by string.
    engine::register_ui_components(engine::component_registry(), engine::asset_registry());
    game::register_controls_components(engine::component_registry());
    engine::Resources resources(std::filesystem::temp_directory_path());
    // The world owns every object; the raw pointers and references taken below are good only while
    // this pointer holds it.
    std::unique_ptr<engine::World> world = resources.load_scene_text(scene, "controls.json");
    // Canvas is the scene's one root. Paths given to find start below it, so "Joystick/Stick" here
    // is "@Canvas/Joystick/Stick" in the data.
    engine::Object& canvas = world->roots().front()->object();
    engine::Transform& ui = canvas.transform();

    auto* joystick = ui.find("Joystick")->object().get_component<game::Joystick>();
    ASSERT_TRUE(joystick);
    // The four numbers all differ, so a value landing in the wrong field would show.
    EXPECT_FLOAT_EQ(joystick->Radio, 80);
    EXPECT_FLOAT_EQ(joystick->SmoothTime, 0.25f);
    EXPECT_FLOAT_EQ(joystick->OnPressScale, 2);
    EXPECT_FLOAT_EQ(joystick->Duration, 0.5f);
    // The data names an object, but this field holds its RectTransform: the reference resolves to
    // the component of the field's type.
    EXPECT_EQ(joystick->StickRect.get(),
              ui.find("Joystick/Stick")->object().get_component<engine::RectTransform>());
    EXPECT_EQ(joystick->CenterReference.get(),
              ui.find("Joystick/Center")->object().get_component<engine::RectTransform>());
    // Not set by the data. -2 is the value the joystick has while no finger holds it.
    EXPECT_EQ(joystick->lastId, -2);

    auto* tilt = ui.find("Tilt")->object().get_component<game::AcceleratorJoystick>();
    ASSERT_TRUE(tilt);
    // The same "@" form gives the object itself here, because these fields refer to objects and
    // not to components.
    EXPECT_EQ(tilt->FirePulemetBitton.get(), &ui.find("Fire")->object());
    EXPECT_EQ(tilt->FirePulemetBitton2.get(), &ui.find("Fire2")->object());

    auto* test = ui.find("Readout")->object().get_component<game::Test>();
    ASSERT_TRUE(test);
    // A reference may also point at a component on the very object that holds it.
    EXPECT_EQ(test->xyz.get(), ui.find("Readout")->object().get_component<engine::Text>());
}

} // namespace
