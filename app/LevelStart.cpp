/*
 * Prepares the static game state a level starts from and returns the name of the scene to open.
 * When the hangar opens, it returns at once and touches nothing. Otherwise first-run setup comes
 * before the saves are read, then progress and score, then the aircraft and the next one to earn,
 * and last the scene. Options override saved values in the game state and are not written to the
 * saves here.
 */
#include "app/LevelStart.hpp"

#include "app/Catalogue.hpp"
#include "engine/data/DataError.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "game/hangar/LevelScenes.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/FirstRun.hpp"
#include "game/state/SavedKeys.hpp"
#include "game/state/SceneContract.hpp"

namespace app {

namespace {

// The hangar's ownership pass: an aircraft is owned when its key reads 1;
// entry 0 always is.
std::vector<bool> owned_aircraft(std::size_t count, const engine::PreferenceStore& saves) {
    std::vector<bool> owned(count);
    for (std::size_t i = 0; i < count; ++i)
        owned[i] = i == 0 || saves.get_int(game::saved::plane(static_cast<int>(i))) == 1;
    return owned;
}

// The aircraft the hangar presents by itself: the highest-index owned one.
int presented_aircraft(const std::vector<bool>& owned) {
    // The test compares before it decrements, so i runs from size - 1 down to 1: with entries 0
    // and 2 owned out of four, it returns 2. Entry 0 is the fallback, also for an empty list.
    for (std::size_t i = owned.size(); i-- > 1;)
        if (owned[i]) return static_cast<int>(i);
    return 0;
}

// The aircraft is passed on, not cloned, so it must stay alive while the game state refers to it.
void fly(const CatalogueEntry& entry, engine::Object* aircraft) {
    game::DataBase::maxSpeed = entry.speed;
    game::DataBase::acceleration = entry.acceleration;
    game::DataBase::rotationSpeed = entry.Controllability;
    game::DataBase::armor = entry.armor;
    game::DataBase::rocket = entry.rocket;
    game::DataBase::Airplane = aircraft;
}

// As the hangar's Play: the first aircraft still locked is the one to earn.
void set_next_plane(const std::vector<CatalogueEntry>& catalogue, const std::vector<bool>& owned) {
    // These values stand when nothing is locked; without a catalogue the name is empty.
    game::DataBase::nextPlaneId = 0;
    game::DataBase::NextPlanePrice = game::DataBase::no_next_plane_price;
    game::DataBase::NextPlaneName = catalogue.empty() ? "" : catalogue[0].name;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        // Catalogue order decides, not price: with entries 0 and 2 owned, entry 1 is next. The two
        // lists are indexed in step, so owned must cover the whole catalogue.
        if (owned[i]) continue;
        game::DataBase::nextPlaneId = static_cast<int>(i);
        game::DataBase::NextPlanePrice = catalogue[i].price;
        game::DataBase::NextPlaneName = catalogue[i].name;
        return;
    }
}

void choose_aircraft(const Options& options, engine::Resources& resources,
                     const engine::PreferenceStore& saves) {
    std::filesystem::path file = catalogue_file(resources.data_dir());
    auto catalogue = read_catalogue(file);
    if (!catalogue) {
        // Only an explicit --aircraft makes a missing catalogue an error; otherwise the ratings
        // and aircraft stay as they were.
        if (options.aircraft)
            throw UsageError("--aircraft needs an aircraft catalogue, and " + file.string() +
                             " does not exist");
        set_next_plane({}, {});
        return;
    }
    std::vector<bool> owned = owned_aircraft(catalogue->size(), saves);
    // An explicit index may name an aircraft not yet owned; ownership matters only for the
    // default.
    int index = options.aircraft.value_or(presented_aircraft(owned));
    if (index >= static_cast<int>(catalogue->size()))
        throw UsageError("--aircraft " + std::to_string(index) + ": the catalogue has " +
                         std::to_string(catalogue->size()) + " aircraft (0 to " +
                         std::to_string(static_cast<int>(catalogue->size()) - 1) + ")");
    const CatalogueEntry& entry = (*catalogue)[static_cast<std::size_t>(index)];
    engine::Object* aircraft =
        &aircraft_template(resources, file, *catalogue, static_cast<std::size_t>(index));
    fly(entry, aircraft);
    set_next_plane(*catalogue, owned);
}

// Until every level's scene exists, a level without one says who asked for it.
void check_level_scene(const Options& options, engine::Resources& resources,
                       const std::string& scene) {
    if (std::filesystem::exists(resources.scene_file(scene))) return;
    int level = game::DataBase::curentLevel;
    // Follows the order in which the level was chosen: --level beats --progress, which beats the
    // save.
    std::string asked = options.level ? "--level " + std::to_string(level)
                        : options.progress
                            ? "--progress " + std::to_string(level)
                            : "the saved progress (level " + std::to_string(level) + ")";
    throw UsageError(asked + " plays in scene '" + scene + "', and " +
                     resources.scene_file(scene).parent_path().string() + " has no such scene yet");
}

// The hangar sets the game state itself, from the saves, when it starts.
bool opens_hangar(const Options& options) {
    // An explicit scene settles the matter either way.
    if (options.scene) return *options.scene == game::scene::Menu;
    return !options.level && !options.progress && !options.aircraft && !options.autopilot;
}

} // namespace

std::string start_level(const Options& options, engine::Resources& resources,
                        engine::PreferenceStore& saves) {
    if (opens_hangar(options)) return game::scene::Menu;
    game::set_up_first_run(saves);
    game::DataBase::bonusRocket = 0;
    game::DataBase::Level = options.progress.value_or(saves.get_int(game::saved::Level));
    game::DataBase::GeneralScore = saves.get_int(game::saved::GeneralScore);
    // With --progress 5 alone both values are 5; adding --level 3 plays level 3 while Level stays
    // 5.
    game::DataBase::curentLevel = options.level.value_or(game::DataBase::Level);
    choose_aircraft(options, resources, saves);
    // An explicit scene still gets the state set above but skips the level scene check.
    if (options.scene) return *options.scene;
    std::string scene = game::scene_for_level(game::DataBase::curentLevel);
    check_level_scene(options, resources, scene);
    return scene;
}

} // namespace app
