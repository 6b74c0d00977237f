#include "app/LevelStart.hpp"

#include "app/Catalogue.hpp"
#include "engine/data/DataError.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/SceneContract.hpp"

namespace app {

namespace {

constexpr int default_progress = 2;

void choose_aircraft(const Options& options, engine::Resources& resources) {
    std::filesystem::path file = catalogue_file(resources.data_dir());
    auto catalogue = read_catalogue(file);
    if (!catalogue) {
        if (options.aircraft)
            throw UsageError("--aircraft needs an aircraft catalogue, and " + file.string() +
                             " does not exist");
        return;
    }
    int index = options.aircraft.value_or(0);
    if (index >= static_cast<int>(catalogue->size()))
        throw UsageError("--aircraft " + std::to_string(index) + ": the catalogue has " +
                         std::to_string(catalogue->size()) + " aircraft (0 to " +
                         std::to_string(static_cast<int>(catalogue->size()) - 1) + ")");
    const CatalogueEntry& entry = (*catalogue)[static_cast<std::size_t>(index)];
    engine::Object* aircraft =
        &aircraft_template(resources, file, *catalogue, static_cast<std::size_t>(index));
    game::DataBase::maxSpeed = entry.speed;
    game::DataBase::acceleration = entry.acceleration;
    game::DataBase::rotationSpeed = entry.Controllability;
    game::DataBase::armor = entry.armor;
    game::DataBase::rocket = entry.rocket;
    game::DataBase::Airplane = aircraft;
}

} // namespace

std::string start_level(const Options& options, engine::Resources& resources) {
    game::DataBase::Level = options.progress.value_or(default_progress);
    game::DataBase::curentLevel = options.level.value_or(game::DataBase::Level);
    choose_aircraft(options, resources);
    return options.scene.value_or(scene_for_level(game::DataBase::curentLevel));
}

std::string scene_for_level(int level) {
    if (level <= 10) return game::scene::Level1;
    if (level <= 12) return game::scene::Otum;
    if (level <= 22) return game::scene::Level2;
    if (level <= 24) return game::scene::Otum;
    if (level <= 34) return game::scene::Level3;
    if (level <= 36) return game::scene::Otum;
    return game::scene::Level4;
}

} // namespace app
