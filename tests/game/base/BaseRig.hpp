#pragma once
// A small game scene for the carriers, robots and crawlers, built in code: a
// fixture scene of the given name loaded (its templates stand in for the
// launched fighters, robots, emplacements and bullets), a seeded Random, a
// preference store in a fresh folder, scripted keys, a mission controller
// without a HUD and a player: a box tagged "Player". Gravity is off unless a
// test turns it on. Frames are 0.02 s.

#include "engine/data/Resources.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInputSource.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsComponents.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/platform/Random.hpp"
#include "engine/platform/SceneManager.hpp"
#include "engine/scene/AssetRegistry.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/World.hpp"
#include "game/base/BaseComponents.hpp"
#include "game/combat/CombatComponents.hpp"
#include "game/ground/GroundComponents.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/DataBase.hpp"

#include "tests/game/FreshPrefsDir.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace game::testing {

inline const std::filesystem::path fixtures =
    std::filesystem::path(__FILE__).parent_path() / "fixtures";

// The level's numbers the carriers share.
struct LevelNumbers {
    int startEnemi = 0;
    int maxEnemi = 0;
    int startrobot = 0;
    int maxRobot = 0;
    int atacPlayer = 0;
};

struct BaseRig {
    explicit BaseRig(LevelNumbers numbers = {}, const std::string& scene = "Level 1") {
        engine::register_physics_components(engine::component_registry(), engine::asset_registry());
        register_combat_components(engine::component_registry());
        register_ground_components(engine::component_registry());
        register_base_components(engine::component_registry());
        DataBase::Level = 13;
        DataBase::curentLevel = 13;
        DataBase::GeneralScore = 0;
        DataBase::NextPlanePrice = 1000; // no kill here earns an aircraft
        world.add_system<engine::SceneManager>(world, resources).load_now(scene);
        world.add_system<engine::PreferenceStore>(prefs_dir);
        world.add_system<engine::Random>(7u);
        world.add_system<engine::Input>(world.clock(), keys);
        engine::PhysicsWorld::of(world).set_gravity({0, 0, 0});
        controller = &world.create_object("AirplanController").add_component<AirplanController>();
        // After the controller's creation, which sets the level's own numbers.
        DataBase::startEnemi = numbers.startEnemi;
        DataBase::maxEnemi = numbers.maxEnemi;
        DataBase::startrobot = numbers.startrobot;
        DataBase::maxRobot = numbers.maxRobot;
        DataBase::atacPlayer = numbers.atacPlayer;
        player = &world.create_object("Player");
        player->set_tag("Player");
        player->transform().set_position({0, 50, 150});
        player->add_component<engine::Rigidbody>().is_kinematic = true;
        player->add_component<engine::BoxCollider>().size = {2, 2, 2};
    }
    ~BaseRig() {
        DataBase::Level = 1;
        DataBase::curentLevel = 0;
        DataBase::NextPlanePrice = 0;
        DataBase::startEnemi = DataBase::maxEnemi = DataBase::startrobot = DataBase::maxRobot = 0;
        DataBase::atacPlayer = 0;
        std::filesystem::remove_all(prefs_dir);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(0.02f);
    }
    void seconds(float s) { frames(static_cast<int>(s / 0.02f + 0.5f)); }

    template <class T>
    int live() const {
        int n = 0;
        for (T* t : world.find_objects_of_type<T>())
            n += t->object().is_destroying() ? 0 : 1;
        return n;
    }

    // A static box tagged `tag` at `at`, as something that touches a trigger.
    engine::Collider& toucher(const char* tag, engine::Vec3 at = {}) {
        engine::Object& o = world.create_object(tag);
        o.set_tag(tag);
        o.transform().set_position(at);
        auto& box = o.add_component<engine::BoxCollider>();
        box.is_trigger = true;
        return box;
    }

    std::filesystem::path prefs_dir = fresh_prefs_dir("base");
    engine::Resources resources{fixtures};
    engine::World world;
    std::shared_ptr<engine::ScriptedInputSource> keys =
        std::make_shared<engine::ScriptedInputSource>();
    AirplanController* controller = nullptr;
    engine::Object* player = nullptr;
};

} // namespace game::testing
