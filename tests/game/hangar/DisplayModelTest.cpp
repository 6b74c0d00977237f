// The stand's models and the card pictures come from the flyable templates.

#include "tests/game/hangar/HangarRig.hpp"

#include "engine/audio/AudioSource.hpp"
#include "game/hangar/AircraftPicture.hpp"
#include "game/hangar/DisplayModel.hpp"

namespace game {
namespace {

// Checks how a flyable aircraft template becomes something to look at: DisplayModel builds a copy
// of its visible parts under the stand, and AircraftPicture leaves a card's sprite alone when
// there is no renderer. Each test registers the component types first, then takes its aircraft
// from the fixture resources.
TEST(DisplayModel, CopiesTheTemplatesLookWithoutItsFlyingParts) {
    testing::register_hangar_test_types();
    engine::Resources resources(testing::hangar_fixtures);
    engine::World world;
    engine::Object& stand = world.create_object("Stand");
    auto& model = stand.add_component<DisplayModel>();
    model.aircraft = resources.template_named("Charlie");
    // Called by hand once the aircraft is set, because the copy is built here and no frame is run.
    model.awake();
    ASSERT_EQ(stand.transform().child_count(), 1u);
    engine::Object& look = stand.transform().child(0).object();
    EXPECT_EQ(look.name(), "Model");
    ASSERT_EQ(look.transform().child_count(), 2u);
    EXPECT_EQ(look.transform().child(0).object().name(), "Charlie body");
    EXPECT_FALSE(stand.get_component_in_children<engine::AudioSource>()) << "no engine sound";
    EXPECT_FALSE(world.find("Gun"));
}

// Headless runs have no renderer: the card keeps the sprite it has.
TEST(AircraftPicture, HeadlessLeavesTheCardsSprite) {
    testing::register_hangar_test_types();
    engine::Resources resources(testing::hangar_fixtures);
    engine::World world;
    engine::Object& card = world.create_object("Card");
    auto& image = card.add_component<engine::Image>();
    // A sprite made from nullptr is enough: the check at the end asks for the same sprite object,
    // not for a picture.
    auto sprite = std::make_shared<engine::Sprite>(nullptr);
    image.sprite = sprite;
    card.add_component<AircraftPicture>().aircraft = resources.template_named("Alpha");
    world.frame(0.02f);
    EXPECT_EQ(image.sprite, sprite);
}

} // namespace
} // namespace game
