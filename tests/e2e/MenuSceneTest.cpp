// The shipped hangar "Menu", loaded from data/ through the registries the game
// uses: the catalogue it sells is the aircraft catalogue, every button and text
// the hangar's code relies on is there, and every text has its Russian.

#include "app/Catalogue.hpp"
#include "engine/core/Text.hpp"
#include "engine/data/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "game/hangar/Angar.hpp"
#include "game/hangar/DisplayModel.hpp"
#include "game/state/Language.hpp"
#include "game/state/SceneContract.hpp"

#include "tests/e2e/ShippedTypes.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

const std::filesystem::path data_dir = STORMWING_DATA_DIR;

class MenuScene : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { e2e::register_shipped_types(data_dir); }
    // Every test gets a newly loaded scene, so none sees another's changes. A failed ASSERT here
    // makes GoogleTest skip the test body, which is why the tests use `angar` without checking it
    // again.
    void SetUp() override {
        world = resources.load_scene(game::scene::Menu);
        angar = world->find_object_of_type<game::Angar>();
        ASSERT_TRUE(angar);
    }

    // The order matters: members are destroyed last to first, so the world goes before the
    // resources it was loaded from. `angar` points into the world and owns nothing.
    engine::Resources resources{data_dir};
    std::unique_ptr<engine::World> world;
    game::Angar* angar = nullptr;
};

TEST_F(MenuScene, SellsTheCatalogueWithTheFirstAircraftOwned) {
    // The expected values are read straight from the catalogue file, independently of the scene,
    // so a scene that has drifted from the catalogue is caught.
    auto catalogue = app::read_catalogue(app::catalogue_file(data_dir));
    ASSERT_TRUE(catalogue);
    // Fatal, because the loop below indexes both lists with one counter and a shorter `airs` would
    // be read past its end.
    ASSERT_EQ(angar->airs.size(), catalogue->size());
    for (std::size_t i = 0; i < catalogue->size(); ++i) {
        const game::Angar::Airs& air = angar->airs[i];
        const app::CatalogueEntry& entry = (*catalogue)[i];
        EXPECT_EQ(air.name, entry.name);
        // The ratings are compared without a tolerance: the hangar must hold the very numbers of
        // the catalogue.
        EXPECT_EQ(air.speed, entry.speed) << air.name;
        EXPECT_EQ(air.acceleration, entry.acceleration) << air.name;
        EXPECT_EQ(air.Controllability, entry.Controllability) << air.name;
        EXPECT_EQ(air.armor, entry.armor) << air.name;
        EXPECT_EQ(air.rocket, entry.rocket) << air.name;
        EXPECT_EQ(air._price, entry.price) << air.name;
        ASSERT_TRUE(air.Template) << air.name;
        EXPECT_EQ(resources.template_name_of(*air.Template), entry.template_name);
        ASSERT_TRUE(air.Model) << air.name;
        auto* look = air.Model->get_component<game::DisplayModel>();
        ASSERT_TRUE(look) << air.name;
        // Compares addresses, not names: the display model must refer to the same template object
        // that the hangar entry does, and a second copy of that aircraft would fail.
        EXPECT_EQ(look->aircraft.get(), air.Template.get()) << "the stand shows what flies";
        // Ownership goes by position, so the catalogue's first entry must stay the free one: entry
        // 0 is owned and unlocked, and each later entry is the reverse.
        EXPECT_EQ(air.ownedFromStart, i == 0) << air.name;
        EXPECT_EQ(air.locked, i != 0) << air.name;
    }
}

TEST_F(MenuScene, HasACardForEveryAircraftAndAHundredLevelButtons) {
    ASSERT_TRUE(angar->HnagarContent);
    // Extra cards are accepted, but there must be at least one per aircraft. Cards match aircraft
    // by child index, so their order in the scene has to follow the catalogue.
    ASSERT_GE(angar->HnagarContent->child_count(), angar->airs.size());
    for (std::size_t i = 0; i < angar->airs.size(); ++i) {
        engine::Object& card = angar->HnagarContent->child(i).object();
        EXPECT_TRUE(card.get_component<engine::Button>()) << i;
        // The picture is expected at child 0 exactly, whereas the price label may sit anywhere
        // below the card.
        EXPECT_TRUE(card.transform().child(0).object().get_component<engine::Image>()) << i;
        EXPECT_GT(card.transform().child_count(), 1u) << "a lock marker" << i;
        EXPECT_TRUE(card.get_component_in_children<engine::Text>()) << "a price label" << i;
    }
    ASSERT_TRUE(angar->LevelContent);
    // The count must be exact here, unlike the cards: the loop visits children 0 to 99 and a level
    // beyond them would go unchecked.
    ASSERT_EQ(angar->LevelContent->child_count(), 100u);
    for (std::size_t i = 0; i < 100; ++i) {
        engine::Object& level = angar->LevelContent->child(i).object();
        EXPECT_TRUE(level.get_component_in_children<engine::Button>()) << i;
        EXPECT_TRUE(level.get_component_in_children<engine::Text>()) << i;
        // More than 2 means children 0, 1 and 2 exist. It is fatal because child 1, the lock, is
        // fetched next.
        ASSERT_GT(level.transform().child_count(), 2u) << i;
        // The lock catches the press itself, so the button under it gets none.
        EXPECT_TRUE(level.transform().child(1).object().get_component<engine::Button>()) << i;
    }
}

TEST_F(MenuScene, EveryFieldTheHangarUsesIsSetAndTheRewardButtonIsThere) {
    // The pointers are checked in groups, so a failure says that one of the group is unset but not
    // which.
    EXPECT_TRUE(angar->stend && angar->anim && angar->Name && angar->Speed &&
                angar->Controllability && angar->Armor && angar->Rocket);
    EXPECT_TRUE(angar->BonusRocket && angar->Stars && angar->LevelText);
    EXPECT_TRUE(angar->buyWindow && angar->notStarsWindow && angar->PlayButton &&
                angar->BuyButton && angar->panel && angar->comingSoon);
    EXPECT_TRUE(angar->Lang_dropdown && angar->musicX && angar->ContrJoystick &&
                angar->ContrDevice);
    EXPECT_TRUE(angar->object().get_component<engine::AudioSource>()) << "the hangar's music";
    // This button is looked up by its object name, not through a field of the hangar, so renaming
    // the object in the scene breaks it.
    EXPECT_TRUE(world->find(game::name::getMoreRocket));
}

TEST_F(MenuScene, EveryTranslatedTextHasItsRussian) {
    // An empty list would let the loop pass without checking anything.
    ASSERT_FALSE(angar->tx.empty());
    for (const auto& text : angar->tx) {
        ASSERT_TRUE(text);
        // The lookup key is the name of the object holding the text, not the words it displays, so
        // renaming such an object loses its translation.
        const std::string& key = text->object().name();
        // Index 1 must give something other than index 0. A word spelt alike in both languages
        // would fail here too.
        EXPECT_NE(game::Language::LANg(1, key), game::Language::LANg(0, key)) << key;
    }
}

} // namespace
