#pragma once
// A run of small scenes around the advertising controller, loaded by a scene
// manager from this folder's fixtures as the game loads its own: "Menu" (a
// controller of its own, a bare hangar that takes the 25 bonus rockets, the
// "get more rocket" button, not interactable), "Level 1" and "Galaxy"
// (a bare mission controller each) and "Empty". The SDK is the scripted one,
// or the house one with no network. The keeper is there, as in the game.
// Frames are 0.02 s.

#include "engine/platform/HouseAdSdk.hpp"
#include "engine/platform/NetworkStatus.hpp"
#include "engine/platform/SceneManager.hpp"
#include "engine/platform/ScriptedAdSdk.hpp"
#include "engine/scene/AssetRegistry.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiComponents.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/ads/AdMob.hpp"
#include "game/ads/AdMobKeeper.hpp"
#include "game/ads/AdsComponents.hpp"
#include "game/hangar/HangarComponents.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/mission/MissionComponents.hpp"
#include "game/state/DataBase.hpp"
#include "game/state/Lookup.hpp"

#include <filesystem>
#include <string>

namespace game::testing {

enum class Sdk { Scripted, HouseOffline };

struct AdsRig {
    explicit AdsRig(const std::string& first_scene = "Menu", Sdk kind = Sdk::Scripted) {
        auto& components = engine::component_registry();
        engine::register_ui_components(components, engine::asset_registry());
        register_mission_components(components);
        register_ads_components(components);
        register_hangar_components(components);
        DataBase::initialized = false;
        DataBase::bonusRocket = 0;
        DataBase::Level = 2; // past the tutorial
        world.add_system<engine::UiSystem>().set_screen_size({1280, 720});
        scenes = &world.add_system<engine::SceneManager>(world, resources);
        if (kind == Sdk::Scripted) {
            ads = &world.add_system<engine::ScriptedAdSdk>();
        } else {
            world.add_system<engine::NetworkStatus>(false);
            house = &world.add_system<engine::HouseAdSdk>(std::vector<std::string>{"Plane"});
        }
        world.add_system<AdMobKeeper>();
        scenes->load_now(first_scene);
    }
    ~AdsRig() {
        world.clear();
        DataBase::initialized = false;
        DataBase::bonusRocket = 0;
        DataBase::Level = 1;
        DataBase::curentLevel = 0;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(0.02f);
    }
    void seconds(float s) { frames(static_cast<int>(s / 0.02f + 0.5f)); }
    // The load happens at the end of the frame that asked for it.
    void load(const std::string& scene) {
        scenes->load(scene);
        frames(1);
    }
    std::string scene() const { return active_scene(world); }
    float time_scale() const { return world.clock().time_scale(); }

    AdMob& admob() { return *AdMob::of(world); }
    int controllers() const { return static_cast<int>(world.find_objects_of_type<AdMob>().size()); }
    engine::Button& reward_button() {
        return *world.find("get more rocket")->get_component<engine::Button>();
    }
    AirplanController* mission() { return world.find_object_of_type<AirplanController>(); }
    // The first frame has run, initialisation has succeeded and both kinds are loaded.
    void ready() {
        frames(1);
        ads->finish_initialization(true);
        ads->set_rewarded_loaded(true);
        ads->set_interstitial_loaded(true);
    }

    engine::Resources resources{std::filesystem::path(__FILE__).parent_path() / "fixtures"};
    engine::World world;
    engine::SceneManager* scenes = nullptr;
    engine::ScriptedAdSdk* ads = nullptr;
    engine::HouseAdSdk* house = nullptr;
};

} // namespace game::testing
