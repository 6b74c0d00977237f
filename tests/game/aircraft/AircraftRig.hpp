/*
 * Builds a running world with one aircraft whose parts a test can set and read directly. The
 * constructor adds the systems, loads a fixture scene if one is named, writes the settings held in
 * DataBase, then makes the HUD, camera and controller and last the aircraft, which it hands to
 * that controller. A test then drives the script, DataBase or the aircraft's own fields, advances
 * time with frames or seconds and reads the outcome through the public pointers. DataBase is
 * static and outlives a rig, so rigs must not overlap, and each one writes its values afresh.
 */
#pragma once
// A small game scene for the player's aircraft, built in code: scripted input,
// physics without gravity, silent audio, the HUD objects the aircraft looks up
// by name, a camera rig with the chase camera, a mission controller, and an
// aircraft with two rocket slots, one exhaust, one propeller and two control
// surfaces. Frames are 0.02 s unless a rate is asked for, so every frame runs
// exactly one physics step.

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/data/Resources.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInputSource.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/platform/SceneManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFactory.hpp"
#include "game/aircraft/Aeroplan.hpp"
#include "game/controls/Cameratest.hpp"
#include "game/mission/AirplanController.hpp"
#include "game/state/DataBase.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace game::testing {

inline const std::filesystem::path fixtures =
    std::filesystem::path(__FILE__).parent_path() / "fixtures";

// Each setter returns the object itself, so a case fits in one expression such as
// RigOptions().at({10, 20, 30}).held(). The reference stays good to the end of that expression
// even on a temporary, and the rig keeps its own copy.
struct RigOptions {
    std::string scene;   // a fixture scene to load first ("Galaxy"); empty for none
    int level = 2;       // DataBase::Level: 1 starts the training prompts
    float rating = 0.5f; // every DataBase rating
    engine::Vec3 spawn{0, 0, 0};
    bool kinematic = false; // holds the aircraft's height (no sink)
    float frame_time = 0.02f;

    RigOptions& in(std::string name) { return scene = std::move(name), *this; }
    RigOptions& on_level(int value) { return level = value, *this; }
    RigOptions& rated(float value) { return rating = value, *this; }
    RigOptions& at(engine::Vec3 value) { return spawn = value, *this; }
    RigOptions& held() { return kinematic = true, *this; }
    // The frame time is the inverse of the rate: 50 gives the usual 0.02 and 100 gives 0.01.
    RigOptions& at_fps(float fps) { return frame_time = 1 / fps, *this; }
};

struct AircraftRig {
    // In this body options names the parameter, while the build functions read the member copied
    // from it; the two hold the same values here.
    explicit AircraftRig(RigOptions options = {}) : options(options) {
        world.add_system<engine::Input>(world.clock(), script);
        engine::PhysicsWorld::of(world).set_gravity({0, 0, 0});
        world.add_system<engine::AudioSystem>();
        world.add_system<engine::SceneManager>(world, resources);
        if (!options.scene.empty()) world.system<engine::SceneManager>()->load_now(options.scene);
        // Written before the aircraft exists and before a frame runs, so set-up finds these values
        // and not those left by an earlier test.
        DataBase::Level = options.level;
        DataBase::maxSpeed = DataBase::rotationSpeed = DataBase::acceleration = options.rating;
        DataBase::armor = options.rating;
        DataBase::vertical = DataBase::horizontal = 0;
        build_hud();
        build_camera();
        build_controller();
        // Must come last: it hands the aircraft to controller, which is null until
        // build_controller has run.
        build_aircraft();
    }
    // Centres the stick and puts the level back to 1 for whatever runs next in the process. The
    // next rig writes the ratings itself.
    ~AircraftRig() {
        DataBase::vertical = DataBase::horizontal = 0;
        DataBase::Level = 1;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(options.frame_time);
    }
    // Rounds to the nearest whole frame, because a float division can land just under a whole
    // number: 1.02 s at 0.02 s is 51 frames even if the quotient comes out as 50.99999.
    void seconds(float s) { frames(static_cast<int>(s / options.frame_time + 0.5f)); }
    // Full throttle at top speed and no drift: fast enough for every manoeuvre.
    void full_speed() {
        // With the throttle at 1 the target is the top speed itself, and with no remembered rate
        // of change the smoothing has nothing to move. maxSpeed is read as it stands, so change it
        // before this call.
        throttle->set_value(1);
        plane->speed = plane->maxSpeed;
        plane->engineVelocity = 0;
        body->set_velocity({0, 0, 0});
    }
    // Runs frames until `done` holds (at most `limit`); the frames it took.
    template <class Done>
    int frames_until(Done done, int limit = 2000) {
        // The condition is tested after each frame, so one that already holds still costs a frame
        // and gives 1. When the limit runs out the result is -1; the default of 2000 frames is 40
        // s at the usual frame time.
        for (int i = 1; i <= limit; ++i) {
            world.frame(options.frame_time);
            if (done()) return i;
        }
        return -1;
    }

    RigOptions options;
    engine::Resources resources{fixtures};
    std::shared_ptr<engine::ScriptedInputSource> script =
        std::make_shared<engine::ScriptedInputSource>();
    // Declared before world, and so destroyed after it. Being dormant, it holds the aircraft
    // template apart from the running scene.
    engine::World templates{engine::World::Lifecycle::Dormant};
    engine::World world;

    // These pointers are borrowed: the worlds own the objects, and a pointer is good only while
    // its object exists.
    engine::Slider* throttle = nullptr;
    engine::Button* gear_button = nullptr;
    engine::Image* sight = nullptr;
    engine::Image* armour_bar = nullptr;
    std::vector<engine::Image*> gauges;
    engine::Text* height = nullptr;
    engine::Object* rig = nullptr;
    Cameratest* chase = nullptr;
    AirplanController* controller = nullptr;
    engine::Object* aircraft = nullptr;
    Aeroplan* plane = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Animator* animator = nullptr;
    engine::Transform* propeller = nullptr;
    engine::Transform* elevator = nullptr;
    engine::Transform* aileron = nullptr;

  private:
    // The names matter more than the layout, since the aircraft finds these objects by them;
    // renaming one here cuts it off from the aircraft.
    void build_hud() {
        engine::Object& canvas = engine::make_canvas(world, "Canvas");
        engine::Transform& root = canvas.transform();
        throttle = &engine::make_slider(root, "Engine", {});
        gear_button = &engine::make_button(root, "Shassy btn", "GEAR", {});
        sight = &engine::make_image(root, "PulemetPricel", {}, engine::Color::white());
        armour_bar = &engine::make_image(root, "Armor", {}, engine::Color::white());
        engine::Object& group = world.create_object("rockets_fillAmount", &root);
        // Four gauges are made although the aircraft carries two rocket slots, so the group has
        // more pictures than there are rockets.
        for (int i = 0; i < 4; ++i) {
            gauges.push_back(&engine::make_image(group.transform(), "gauge" + std::to_string(i), {},
                                                 engine::Color::white()));
        }
        height = &engine::make_text(root, "height int", "", {});
    }

    void build_camera() {
        rig = &world.create_object("Camera rig");
        rig->set_tag("MainCamera");
        // One unit above the spawn point and six behind it, the nose pointing along +z: a spawn at
        // (10, 20, 30) puts the camera at (10, 21, 24).
        rig->transform().set_position(options.spawn + engine::Vec3{0, 1, -6});
        rig->add_component<engine::Camera>();
        chase = &rig->add_component<Cameratest>();
        chase->set_enabled(false); // the aircraft's set-up switches it on
    }

    void build_controller() {
        engine::Object& mission = world.create_object("AirplanController");
        controller = &mission.add_component<AirplanController>();
        const char* names[] = {"LeftRightHand", "UppHand", "DownHand"};
        // Runs parallel to names: entry i is the controller field that receives the object called
        // names[i], so the two lists must keep the same order.
        engine::Ref<engine::Object>* hands[] = {&controller->LeftRightHand, &controller->UppHand,
                                                &controller->DownHand};
        for (int i = 0; i < 3; ++i) {
            engine::Object& hand = world.create_object(names[i]);
            hand.add_component<engine::Button>();
            // The hands start hidden, so one that is seen active later was switched on by the code
            // under test.
            hand.set_active(false);
            *hands[i] = hand;
        }
    }

    // Built as a template in a dormant world, cloned at the spawn point and
    // handed over as the mission controller does, so the clone carries only
    // described fields.
    void build_aircraft() {
        engine::Object& root = templates.create_object("Aircraft");
        root.set_tag("Player");
        auto& rb = root.add_component<engine::Rigidbody>();
        rb.use_gravity = false;
        // Copied to the clone with the other fields, so held() takes effect through the template.
        rb.is_kinematic = options.kinematic;
        engine::AnimatorController gear;
        // The gear's state is this one bool, up at the start. Tests flip it through the animator
        // and the ground contact depends on it.
        gear.parameters.push_back({"Shassy", false, false});
        gear.states.push_back({"Idle", {}, 1});
        root.add_component<engine::Animator>().set_controller(gear);
        root.add_component<engine::AudioSource>();

        engine::Transform& t = root.transform();
        engine::Object& prop = templates.create_object("Propeller", &t);
        prop.add_component<engine::MeshRenderer>();
        // The picture for a fast propeller, hidden at first. It must stay the propeller's first
        // child, because the tests reach it as child(0).
        templates.create_object("Disc", &prop.transform()).set_active(false);
        engine::Object& elev = templates.create_object("Elevator", &t);
        // A rest pose that is not the identity, so a test can tell a surface turned from its rest
        // pose from one whose rotation was simply replaced.
        elev.transform().set_local_rotation(engine::Quat::euler(0, 0, 10));
        engine::Object& ail = templates.create_object("Aileron", &t);
        engine::Object& muzzle = templates.create_object("Muzzle", &t);
        muzzle.transform().set_local_position({0, -0.5f, 2});
        engine::Object& exhaust = templates.create_object("Exhaust", &t);
        auto& flame = exhaust.add_component<engine::ParticleSystem>();
        flame.play_on_awake = false;
        auto& glow = exhaust.add_component<engine::MeshRenderer>();
        auto exhaust_material = std::make_shared<engine::Material>();
        // Three different channels, so the rest colour the aircraft remembers cannot be mistaken
        // for the black or white it fades between.
        exhaust_material->set_color("_Color", {1, 0.5f, 0.25f, 1});
        glow.set_shared_material(exhaust_material);
        std::vector<engine::ParticleSystem*> effects;
        // The order fixes the indices used below: 0 and 1 are the two trails, 2 is the
        // afterburner. None plays on awake, so one that is playing was started by the aircraft.
        for (const char* name : {"Trail1", "Trail2", "Afterburner"}) {
            auto& effect =
                templates.create_object(name, &t).add_component<engine::ParticleSystem>();
            effect.play_on_awake = false;
            effects.push_back(&effect);
        }
        engine::Object& slot0 = templates.create_object("Rocket0", &t);
        engine::Object& slot1 = templates.create_object("Rocket1", &t);

        auto& a = root.add_component<Aeroplan>();
        // The number is the deflection in degrees at full stick. The axis picks the stick
        // direction a surface follows, xxx the vertical and zzz the horizontal; both surfaces turn
        // about their own x.
        a.zakrilki = {{{}, elev.transform(), 20, Aeroplan::Axis::xxx},
                      {{}, ail.transform(), 15, Aeroplan::Axis::zzz}};
        a.turboParticle = {flame};
        a.turboRenderer = {glow};
        a.propellerDirect = Aeroplan::PropellerDirect::forvard;
        a.Propeller = {prop.transform()};
        a.pulemet = muzzle.transform();
        a.VozduxVozduxRaket = {slot0, slot1};
        a.tever1 = *effects[0];
        a.tever2 = *effects[1];
        a.FarsageParticle = *effects[2];
        // Ten seconds of silence at 8 kHz: long enough to be heard playing.
        a.forsageClip =
            std::make_shared<engine::AudioClip>(std::vector<float>(80000, 0.0f), 1, 8000);

        // Unrotated, so the nose points along world +z and a test can read forward travel from z
        // alone.
        aircraft = &world.clone(root, options.spawn, engine::Quat::identity());
        plane = aircraft->get_component<Aeroplan>();
        controller->hand_over(*plane);
        body = aircraft->get_component<engine::Rigidbody>();
        animator = aircraft->get_component<engine::Animator>();
        // Looked up again in the clone, because elev, ail and prop above are the template's parts
        // and do not move with the aircraft that flies.
        propeller = aircraft->transform().find("Propeller");
        elevator = aircraft->transform().find("Elevator");
        aileron = aircraft->transform().find("Aileron");
    }
};

} // namespace game::testing
