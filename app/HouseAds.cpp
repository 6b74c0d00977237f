#include "app/HouseAds.hpp"

#include "app/Catalogue.hpp"
#include "engine/core/Text.hpp"
#include "engine/platform/HouseAdSdk.hpp"
#include "engine/platform/HouseAdView.hpp"
#include "engine/render/ModelPicture.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/ads/AdMobKeeper.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace app {

namespace {

int percent(float rating) {
    return static_cast<int>(std::lround(rating * 100));
}

std::string pitch(const CatalogueEntry& entry) {
    std::string price =
        entry.price == 0 ? "yours from the start" : std::to_string(entry.price) + " stars";
    return "Speed " + std::to_string(percent(entry.speed)) + ", armour " +
           std::to_string(percent(entry.armor)) + ", rockets " +
           std::to_string(percent(entry.rocket)) + ". In the hangar now: " + price + ".";
}

std::vector<engine::AdPromotion> promotions(engine::Resources& resources, bool pictures) {
    std::filesystem::path file = catalogue_file(resources.data_dir());
    std::vector<CatalogueEntry> entries =
        read_catalogue(file).value_or(std::vector<CatalogueEntry>{});
    std::vector<std::size_t> dearest_first(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        dearest_first[i] = i;
    std::stable_sort(dearest_first.begin(), dearest_first.end(), [&](std::size_t a, std::size_t b) {
        return entries[a].price > entries[b].price;
    });
    std::vector<engine::AdPromotion> list;
    for (std::size_t i : dearest_first) {
        engine::AdPromotion promotion{engine::to_upper(entries[i].name), pitch(entries[i]),
                                      nullptr};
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
    std::vector<engine::AdPromotion> list = promotions(resources, pictures);
    std::vector<std::string> titles;
    for (const engine::AdPromotion& promotion : list)
        titles.push_back(promotion.title);
    world.add_system<engine::HouseAdSdk>(std::move(titles));
    engine::make_house_ad_view(world, std::move(list));
    world.add_system<game::AdMobKeeper>();
}

} // namespace app
