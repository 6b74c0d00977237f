// Angar's levels and progress, buying with stars, the hangar's reward and the
// start of a mission.

#include "game/hangar/Angar.hpp"

#include "engine/data/Resources.hpp"
#include "engine/platform/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "game/hangar/HangarScene.hpp"
#include "game/hangar/LevelScenes.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/Lookup.hpp"
#include "game/state/SavedKeys.hpp"

#include <filesystem>
#include <string>

namespace game {

using namespace hangar_scene;

namespace {

constexpr int hangar_reward_rockets = 25;
constexpr float mission_load_delay = 1;
constexpr engine::Color open_level_color{0, 1, 1, 1};

// A level's child 2, when it has one, says its scene is still to come.
void mark_coming_soon(engine::Transform& level, bool soon) {
    if (level.child_count() > 2) level.child(2).object().set_active(soon);
}

} // namespace

// Changes only the level that Play will load; the progress in DataBase::Level stays as it is.
void Angar::GetLevel(int a) {
    DataBase::curentLevel = a;
    if (LevelText) LevelText->text = std::to_string(a);
    show_play_state();
}

bool Angar::level_scene_exists(int level) const {
    auto* scenes = world().system<engine::SceneManager>();
    // Without a scene manager each level counts as not built, so Play stays covered.
    if (!scenes) return false;
    return std::filesystem::exists(scenes->resources().scene_file(scene_for_level(level)));
}

// A level whose scene is not built yet cannot be flown: "coming soon" covers Play.
void Angar::show_play_state() {
    set_shown(comingSoon.get(), !level_scene_exists(DataBase::curentLevel));
}

// The saves go into DataBase first, because the counters, the level selection and the loop below
// all read them from there. The level selected at the end is the highest one reached.
void Angar::LoadLevel() {
    DataBase::Level = read_saved(world(), saved::Level);
    DataBase::GeneralScore = read_saved(world(), saved::GeneralScore);
    int lang = read_saved(world(), saved::Lang);
    // Set without notifying, since the listener would write the value just read back to the saves
    // and translate the texts a second time.
    if (Lang_dropdown) Lang_dropdown->set_value_without_notify(lang);
    GetLang(lang);
    show_counters();
    GetLevel(DataBase::Level);
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        if (!Levels[i]) continue;
        int number = static_cast<int>(i) + 1;
        bool soon = !level_scene_exists(number);
        mark_coming_soon(*Levels[i], soon);
        // With progress 3, levels 1 to 3 lose their child 1 and get the open colour, while 4 and
        // up keep their look. A level still to come is skipped even when progress has reached it.
        if (number > DataBase::Level || soon) continue;
        if (Levels[i]->child_count() > 1) Levels[i]->child(1).object().set_active(false);
        if (auto* label = Levels[i]->object().get_component_in_children<engine::Text>())
            label->color = open_level_color;
    }
    LoadPlane();
}

void Angar::SaveLevel() {
    write_saved(world(), saved::Level, DataBase::Level);
    write_saved(world(), saved::GeneralScore, DataBase::GeneralScore);
}

void Angar::RePlay() {
    write_saved(world(), saved::Level, 0);
    GetLevel(1);
    LoadLevel();
}

void Angar::Buy() {
    if (airsNumber < 0 || airsNumber >= static_cast<int>(airs.size())) return;
    Airs& entry = airs[static_cast<std::size_t>(airsNumber)];
    // Only a locked aircraft is for sale: a second tap must not charge again.
    if (!entry.locked || entry.ownedFromStart || DataBase::GeneralScore < entry._price) return;
    // A price equal to the stars is accepted: 300 stars and a price of 300 leave 0. Both the new
    // total and the ownership are saved here, so the purchase is there when LoadPlane next reads
    // the saves.
    DataBase::GeneralScore -= entry._price;
    write_saved(world(), saved::GeneralScore, DataBase::GeneralScore);
    mark_owned(entry);
    write_saved(world(), saved::plane(airsNumber), 1);
    // What the hangar shows with Play is what Play flies.
    set_shown(BuyButton.get(), false);
    set_shown(PlayButton.get(), true);
    fly(entry);
    show_counters();
}

void Angar::show_counters() {
    if (BonusRocket) BonusRocket->text = std::to_string(DataBase::bonusRocket);
    if (Stars) Stars->text = std::to_string(DataBase::GeneralScore);
}

// Clears the stand by hiding each model; m_Hanagar or SelectPlane shows one again.
void Angar::Menu() {
    for (Airs& entry : airs)
        set_shown(entry.Model.get(), false);
    show_counters();
}

// The rockets are added in DataBase only and not saved; start sets the count back to 0 when a
// hangar starts again.
void Angar::Reward() {
    DataBase::bonusRocket += hangar_reward_rockets;
    if (BonusRocket) BonusRocket->text = std::to_string(DataBase::bonusRocket);
}

void Angar::PlayScene() {
    if (!level_scene_exists(DataBase::curentLevel)) return show_play_state();
    // Finds the first aircraft not yet owned, to be offered next. Index 0 doubles as "none left",
    // which works because LoadPlane marks entry 0 as owned. With 0 and 1 owned and 2 locked the
    // result is 2 and its price; with all owned it is 0 and no_next_plane_price.
    DataBase::nextPlaneId = 0;
    for (std::size_t i = 0; i < airs.size(); ++i) {
        if (airs[i].locked && !airs[i].ownedFromStart) {
            DataBase::nextPlaneId = static_cast<int>(i);
            break;
        }
    }
    if (!airs.empty()) {
        const Airs& next = airs[static_cast<std::size_t>(DataBase::nextPlaneId)];
        DataBase::NextPlanePrice =
            DataBase::nextPlaneId == 0 ? DataBase::no_next_plane_price : next._price;
        DataBase::NextPlaneName = next.name;
    }
    // Cleared first so that a card without a picture does not leave the sprite of an earlier
    // mission behind.
    DataBase::NextPlaneSprite = nullptr;
    if (HnagarContent && DataBase::nextPlaneId < static_cast<int>(HnagarContent->child_count())) {
        engine::Transform& card =
            HnagarContent->child(static_cast<std::size_t>(DataBase::nextPlaneId));
        if (card.child_count() > 0)
            if (auto* picture = card.child(0).object().get_component<engine::Image>())
                DataBase::NextPlaneSprite = picture->sprite;
    }
    if (admob) admob->DestroyBaner();
    set_shown(panel.get(), true);
    // The delay leaves the panel on screen for a second before the load begins.
    invoke(&Angar::LoadScen, mission_load_delay);
}

// Reads the current level when the delay ends, not when Play was pressed.
void Angar::LoadScen() {
    if (auto* scenes = world().system<engine::SceneManager>())
        scenes->load(scene_for_level(DataBase::curentLevel));
}

} // namespace game
