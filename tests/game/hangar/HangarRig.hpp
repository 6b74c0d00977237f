#pragma once
// The fixture hangar (fixtures/scenes/Menu.json: four aircraft Alpha to Delta
// priced 0, 15, 40 and 60, Alpha owned from the start; 40 level buttons; the
// windows and markers) loaded into a live world with a preference store in a
// fresh folder, silent audio and the UI. The saves given are written before
// the scene loads, as a player's earlier runs left them. Frames are 0.02 s.
// The fixture data has scenes for "Level 1" and "Otum" only. With `ads` the
// world has the scripted advertising SDK and the keeper that makes the one
// advertising controller, as the game has them.

#include "engine/anim/RegisterAnim.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/RegisterAudio.hpp"
#include "engine/data/Resources.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/platform/SceneManager.hpp"
#include "engine/platform/ScriptedAdSdk.hpp"
#include "engine/scene/AssetRegistry.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UiComponents.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/ads/AdMobKeeper.hpp"
#include "game/ads/AdsComponents.hpp"
#include "game/hangar/Angar.hpp"
#include "game/hangar/HangarComponents.hpp"
#include "game/state/DataBase.hpp"

#include "tests/game/FreshPrefsDir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace game::testing {

inline const std::filesystem::path hangar_fixtures =
    std::filesystem::path(__FILE__).parent_path() / "fixtures";

inline void register_hangar_test_types() {
    engine::ComponentRegistry& components = engine::component_registry();
    engine::AssetRegistry& assets = engine::asset_registry();
    engine::register_ui_components(components, assets);
    engine::register_audio_components(components, assets);
    engine::register_anim_components(components, assets);
    register_hangar_components(components);
    register_ads_components(components);
}

// The game state as a fresh process starts it.
inline void reset_game_state() {
    DataBase::Level = 1;
    DataBase::curentLevel = 0;
    DataBase::GeneralScore = 0;
    DataBase::bonusRocket = 0;
    DataBase::Airplane = nullptr;
    DataBase::maxSpeed = 0;
    DataBase::rotationSpeed = 0;
    DataBase::acceleration = 0;
    DataBase::armor = 0.2f;
    DataBase::rocket = 0;
    DataBase::nextPlaneId = 0;
    DataBase::NextPlanePrice = 0;
    DataBase::NextPlaneName.clear();
    DataBase::NextPlaneSprite = nullptr;
}

struct HangarRig {
    explicit HangarRig(const std::map<std::string, int>& saves = {}, bool ads = false) {
        register_hangar_test_types();
        reset_game_state();
        prefs = &world.add_system<engine::PreferenceStore>(prefs_dir);
        for (const auto& [key, value] : saves)
            prefs->set_int(key, value);
        world.add_system<engine::AudioSystem>();
        world.add_system<engine::UiSystem>().set_screen_size({1280, 720});
        scenes = &world.add_system<engine::SceneManager>(world, resources);
        if (ads) {
            sdk = &world.add_system<engine::ScriptedAdSdk>();
            world.add_system<AdMobKeeper>();
        }
        scenes->load_now("Menu");
        angar = world.find_object_of_type<Angar>();
    }
    ~HangarRig() {
        world.clear();
        reset_game_state();
        DataBase::initialized = false;
    }

    void frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i)
            world.frame(dt);
    }
    // Loads the hangar again, as coming back from a mission does.
    void reload() {
        scenes->load("Menu");
        frames(1);
        angar = world.find_object_of_type<Angar>();
    }

    engine::Object& object(const std::string& path) const {
        engine::Object* found = world.find(path);
        if (!found) ADD_FAILURE() << "no object " << path;
        return *found;
    }
    // An object switched off is not found by name, so windows are looked up
    // through the fields that hold them.
    bool shown(const engine::Ref<engine::Object>& o) const { return o && o->active_self(); }
    const std::string& text(const engine::Ref<engine::Text>& t) const { return t->text; }
    Angar::Airs& air(int i) { return angar->airs.at(static_cast<std::size_t>(i)); }
    engine::Transform& level(int number) {
        return *angar->Levels.at(static_cast<std::size_t>(number - 1));
    }
    bool level_locked(int number) { return level(number).child(1).object().active_self(); }
    bool level_coming_soon(int number) { return level(number).child(2).object().active_self(); }
    int saved(const std::string& key) const { return prefs->get_int(key); }

    std::filesystem::path prefs_dir = fresh_prefs_dir("hangar");
    engine::Resources resources{hangar_fixtures};
    engine::World world;
    engine::PreferenceStore* prefs = nullptr;
    engine::SceneManager* scenes = nullptr;
    engine::ScriptedAdSdk* sdk = nullptr;
    Angar* angar = nullptr;
};

} // namespace game::testing
