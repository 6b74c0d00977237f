/*
 * Builds the run's house advertising in one pass: catalogue entries become promotions worded in
 * the saved language, their titles go to the ad SDK and the full list goes to the view. Both come
 * from one sorted list, so titles and promotions keep the same order.
 */
#include "app/HouseAds.hpp"

#include "app/Catalogue.hpp"
#include "engine/core/Text.hpp"
#include "engine/platform/HouseAdSdk.hpp"
#include "engine/platform/HouseAdView.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/render/ModelPicture.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/ads/AdMobKeeper.hpp"
#include "game/state/SavedKeys.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace app {

namespace {

// Rounds to the nearest whole number: 0.857 gives 86.
int percent(float rating) {
    return static_cast<int>(std::lround(rating * 100));
}

// The house's words in the saved language: English, or Russian for any other choice.
struct Words {
    engine::HouseAdLabels labels;
    const char* speed;
    const char* armour;
    const char* rockets;
    const char* in_hangar;
    const char* from_start;
    const char* stars;
};

// The empty braces leave the labels at their defaults.
const Words english{
    {}, "Speed", "armour", "rockets", "In the hangar now", "yours from the start", "stars"};
const Words russian{{"РЕКЛАМА", "СМОТРИТЕ ДО КОНЦА И ПОЛУЧИТЕ НАГРАДУ", "НАГРАДА ПОЛУЧЕНА", "AD"},
                    "Скорость",
                    "броня",
                    "ракеты",
                    "Уже в ангаре",
                    "ваш с самого начала",
                    "звёзд"};

// For speed 0.5, armour 0.25, rockets 1 and price 0, the English text is "Speed 50, armour 25,
// rockets 100. In the hangar now: yours from the start."
std::string pitch(const CatalogueEntry& entry, const Words& words) {
    std::string price =
        entry.price == 0 ? words.from_start : std::to_string(entry.price) + " " + words.stars;
    return std::string(words.speed) + " " + std::to_string(percent(entry.speed)) + ", " +
           words.armour + " " + std::to_string(percent(entry.armor)) + ", " + words.rockets + " " +
           std::to_string(percent(entry.rocket)) + ". " + words.in_hangar + ": " + price + ".";
}

std::vector<engine::AdPromotion> promotions(engine::Resources& resources, bool pictures,
                                            const Words& words) {
    std::filesystem::path file = catalogue_file(resources.data_dir());
    std::vector<CatalogueEntry> entries =
        read_catalogue(file).value_or(std::vector<CatalogueEntry>{});
    // Sorts indices, not entries, because aircraft_template needs an entry's place in the
    // catalogue. The stable sort keeps equal prices in catalogue order: prices 0, 50, 50 give 1,
    // 2, 0.
    std::vector<std::size_t> dearest_first(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        dearest_first[i] = i;
    std::stable_sort(dearest_first.begin(), dearest_first.end(), [&](std::size_t a, std::size_t b) {
        return entries[a].price > entries[b].price;
    });
    std::vector<engine::AdPromotion> list;
    for (std::size_t i : dearest_first) {
        engine::AdPromotion promotion{engine::to_upper(entries[i].name), pitch(entries[i], words),
                                      nullptr};
        // Without pictures the pointer stays null and no aircraft template is asked for here.
        if (pictures) {
            engine::Object& model = aircraft_template(resources, file, entries, i);
            promotion.picture =
                std::make_shared<engine::Sprite>(engine::draw_model_picture(model, {}));
        }
        list.push_back(std::move(promotion));
    }
    return list;
}

} // namespace

void add_house_ads(engine::World& world, engine::Resources& resources, bool pictures) {
    const auto* saves = world.system<engine::PreferenceStore>();
    // A run without a preference store gets English as well.
    const Words& words = saves && saves->get_int(game::saved::Lang) != 0 ? russian : english;
    std::vector<engine::AdPromotion> list = promotions(resources, pictures, words);
    // Titles are copied out first, because the list itself is moved into the view below.
    std::vector<std::string> titles;
    for (const engine::AdPromotion& promotion : list)
        titles.push_back(promotion.title);
    world.add_system<engine::HouseAdSdk>(std::move(titles));
    engine::make_house_ad_view(world, std::move(list), words.labels);
    world.add_system<game::AdMobKeeper>();
}

} // namespace app
