#pragma once
// A small game scene for the ground objects, built in code: the fixture scene
// "Level 1" loaded (its templates stand in for bullets, effects and debris), a
// seeded Random, a preference store in a fresh folder, a mission controller
// without a HUD (and no aircraft to earn), and a player: a box collider
// tagged "Player". The ground objects are made by each test after the rig.
// Frames are 0.02 s unless a rate is asked for.

#include "engine/data/Resources.hpp"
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
#include "engine/ui/Text.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/DataBase.hpp"

#include "tests/game/FreshPrefsDir.hpp"

#include <filesystem>
#include <string>

namespace game::testing {

inline const std::filesystem::path fixtures =
    std::filesystem::path(__FILE__).parent_path() / "fixtures";

inline constexpr std::uint32_t rig_seed = 7;

// Hits of one weapon: the damage of each, and how many leave the target standing.
struct HitCase {
    const char* name;
    float damage;
    int hits_survived;
    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
};

struct GroundRig {
    explicit GroundRig(int level = 8) {
        engine::register_physics_components(engine::component_registry(), engine::asset_registry());
        DataBase::Level = level;
        DataBase::curentLevel = level;
        DataBase::GeneralScore = 0;
        DataBase::NextPlanePrice = 1000; // no kill here earns an aircraft
        world.add_system<engine::SceneManager>(world, resources).load_now("Level 1");
        world.add_system<engine::PreferenceStore>(prefs_dir);
        world.add_system<engine::Random>(rig_seed);
        engine::PhysicsWorld::of(world).set_gravity({0, 0, 0});
        build_controller();
        build_player();
    }
    ~GroundRig() {
        DataBase::Level = 1;
        DataBase::curentLevel = 0;
        DataBase::NextPlanePrice = 0;
        std::filesystem::remove_all(prefs_dir);
    }

    void frames(int n, float frame_time = 0.02f) {
        for (int i = 0; i < n; ++i)
            world.frame(frame_time);
    }
    void seconds(float s, float fps = 50) { frames(static_cast<int>(s * fps + 0.5f), 1 / fps); }

    // A static box that stops rays and shots, centred at `at`.
    engine::Object& wall(engine::Vec3 at, engine::Vec3 size) {
        engine::Object& o = world.create_object("Wall");
        o.transform().set_position(at);
        o.add_component<engine::BoxCollider>().size = size;
        return o;
    }

    // Live objects of that name, those being destroyed left out.
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& o : world.objects())
            n += o->name() == name && !o->is_destroying() ? 1 : 0;
        return n;
    }
    engine::Object* first(const std::string& name) const {
        for (const auto& o : world.objects())
            if (o->name() == name && !o->is_destroying()) return o.get();
        return nullptr;
    }

    std::filesystem::path prefs_dir = fresh_prefs_dir("ground");
    engine::Resources resources{fixtures};
    engine::World world;
    AirplanController* controller = nullptr;
    engine::Text* failed_reason = nullptr;
    engine::Object* failed_panel = nullptr;
    engine::Object* player = nullptr;

  private:
    void build_controller() {
        failed_panel = &world.create_object("missionFailed");
        failed_reason = &world.create_object("reason", &failed_panel->transform())
                             .add_component<engine::Text>();
        failed_panel->set_active(false);
        engine::Object& mission = world.create_object("AirplanController");
        controller = &mission.add_component<AirplanController>();
        controller->missionFailed = *failed_panel;
        controller->missionFailedText = *failed_reason;
    }
    void build_player() {
        player = &world.create_object("Player");
        player->set_tag("Player");
        player->transform().set_position({0, 50, 150});
        player->add_component<engine::Rigidbody>().is_kinematic = true;
        player->add_component<engine::BoxCollider>().size = {2, 2, 2};
    }
};

} // namespace game::testing
